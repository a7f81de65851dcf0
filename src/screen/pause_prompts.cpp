/*
 * Shows a one-line prompt on the bottom row and turns the typed answer into a choice. The public
 * functions differ only in their wording and in which letters they let count.
 */
#include "screen/pause_prompts.h"

#include <string>
#include <string_view>

#include "platform/text_rules.h"
#include "screen/prompt.h"

namespace velmo {

namespace {

// The letters a pause may offer.
constexpr std::string_view PrintLetter = "P";
constexpr std::string_view QuitLetter = "Q";

// PlaceCursor accepts the bottom row whatever the scrolling region is. Staying on the row after
// Enter matters, since a line end there would scroll the region.
std::string Pause(Console& console, std::string_view prompt) {
    console.screen.PlaceCursor(ScreenRows, 1);
    return PromptText(console, prompt, AfterEnter::StayOnRow);
}

// The answer as a pause that offers printing, quitting or both reads it.
PauseAnswer AnswerOf(const std::string& typed, bool offersPrint, bool offersQuit) {
    // The whole answer is compared, so "p" matches but "PQ" continues, as does a letter that this
    // pause does not offer.
    const std::string answer = UpperCase(typed);
    if (offersPrint && answer == PrintLetter)
        return PauseAnswer::Print;
    if (offersQuit && answer == QuitLetter)
        return PauseAnswer::Quit;
    return PauseAnswer::Continue;
}

}  // namespace

void PauseContinue(Console& console) {
    Pause(console, "<Enter> to continue: ");
}

PauseAnswer PausePrint(Console& console) {
    return AnswerOf(Pause(console, "<Enter> to continue, P to print: "), true, false);
}

PauseAnswer PauseQuit(Console& console) {
    return AnswerOf(Pause(console, "<Enter> to continue, Q to quit: "), false, true);
}

PauseAnswer PausePrintQuit(Console& console) {
    return AnswerOf(Pause(console, "<Enter> to continue, P to print, Q to quit: "), true, true);
}

}  // namespace velmo
