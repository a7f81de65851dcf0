#include "screen/prompt.h"

#include <optional>

#include "platform/failure.h"
#include "platform/failure_wording.h"
#include "platform/text_rules.h"
#include "screen/answer_field.h"
#include "screen/line_editor.h"
#include "screen/number_rule.h"

namespace velmo {

namespace {

constexpr std::string_view RedoText = "Redo from start";

bool OnlyBlanksFrom(std::string_view line, size_t from) {
    return from >= line.size() ||
           line.find_first_not_of(InputBlanks, from) == std::string_view::npos;
}

void WriteOnOwnRow(Screen& screen, std::string_view message) {
    screen.WriteText(message);
    screen.EndLine();
}

// A broken answer is asked for again: the messages start one row further down than
// the answer's own line end took the cursor, and the prompt follows on the next row.
void AskAgain(Screen& screen, std::optional<std::string_view> failureMessage = std::nullopt) {
    screen.EndLine();
    if (failureMessage)
        WriteOnOwnRow(screen, *failureMessage);
    WriteOnOwnRow(screen, RedoText);
}

std::string ReadAnswer(Console& console, std::string_view prompt, AfterEnter after) {
    console.screen.WriteText(prompt);
    std::string line = EditAnswerLine(console);
    if (after == AfterEnter::NextRow)
        console.screen.EndLine();
    return line;
}

// The whole number an answer holds: nullopt when the number rule rejects it;
// throws Failure("Overflow") when it lies outside the 16-bit range.
std::optional<int16_t> NumberOf(std::string_view line) {
    if (OnlyBlanksFrom(line, 0))
        return int16_t{0};
    NumberScan scan = ScanNumber(line);
    if (!scan.isNumber)
        return std::nullopt;
    int16_t value = RoundToWholeNumber(scan.value);
    if (!OnlyBlanksFrom(line, scan.end))
        return std::nullopt;
    return value;
}

}  // namespace

std::string PromptText(Console& console, std::string_view prompt, AfterEnter after) {
    for (;;) {
        AnswerField field = CutAnswerField(ReadAnswer(console, prompt, after));
        if (field.endedWell)
            return field.text;
        AskAgain(console.screen);
    }
}

int16_t PromptNumber(Console& console, std::string_view prompt) {
    for (;;) {
        std::string line = ReadAnswer(console, prompt, AfterEnter::NextRow);
        std::optional<int16_t> value;
        try {
            value = NumberOf(line);
        } catch (const Failure& failure) {
            AskAgain(console.screen, FailureWords(failure, FailureAudience::Menus));
            continue;
        }
        if (value)
            return *value;
        AskAgain(console.screen);
    }
}

std::string PollKey(Console& console) {
    std::optional<Key> key = console.TakeWaitingKey();
    if (!key)
        return {};
    if (key->IsExtended())
        return std::string{'\0', static_cast<char>(key->scan)};
    return std::string(1, static_cast<char>(key->code));
}

}  // namespace velmo
