/*
 * Shows a pause prompt on the bottom row and returns the answer cut by PromptText; the variants
 * differ in their wording and in upper-casing.
 */
#include "console/pause_prompts.h"

#include "console/prompt.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {
std::string Pause(Console& console, std::string_view prompt) {
    // PromptText writes at the cursor, so the row must be set first.
    console.screen.PlaceCursor(ScreenRows, 1);
    return PromptText(console, prompt, AfterEnter::StayOnRow);
}
}  // namespace

std::string PauseContinue(Console& console) {
    return Pause(console, "<Enter> to continue: ");
}

std::string PausePrint(Console& console) {
    // Callers need to compare with "P" alone.
    return UpperCase(Pause(console, "<Enter> to continue, P to print: "));
}

std::string PauseQuit(Console& console) {
    return UpperCase(Pause(console, "<Enter> to continue, Q to quit: "));
}

std::string PausePrintQuit(Console& console) {
    return UpperCase(Pause(console, "<Enter> to continue, P to print, Q to quit: "));
}

}  // namespace velmo
