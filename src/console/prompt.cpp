/*
 * Asks for answers in a loop: the prompt is written, EditAnswer gathers keys until Enter, and
 * CutField either yields one field or rejects the line, which starts the loop again. PollKey
 * stands apart and takes a single key without waiting.
 */
#include "console/prompt.h"

#include "console/failure.h"

namespace velmo {

// Minimal editor: characters, Backspace, Enter and Ctrl+C.
static std::string EditAnswer(Console& console) {
    std::string answer;
    for (;;) {
        Key key = console.WaitKey();
        if (key.code == KeyCode::Enter)
            return answer;
        // Leaves by exception, so the text typed so far is dropped and no field is cut.
        if (key.code == KeyCode::CtrlC)
            throw BreakRequested{};
        if (key.code == KeyCode::Backspace) {
            if (!answer.empty())
                answer.pop_back();
            continue;
        }
        // Other control characters are ignored.
        if (key.code >= 32) {
            answer.push_back(static_cast<char>(key.code));
            console.screen.WriteCharacter(key.code);
        }
    }
}

// Returns false when the line holds more than one field: a,b and "a"x fail, while "a,b" in quotes
// gives a,b. A blank line is a valid empty field.
static bool CutField(const std::string& line, std::string& field) {
    size_t i = line.find_first_not_of(" \t\n");
    if (i == std::string::npos) {
        field.clear();
        return true;
    }
    if (line[i] == '"') {
        size_t close = line.find('"', i + 1);
        field = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
        // Without a closing quote the rest of the line is the field.
        if (close == std::string::npos)
            return true;
        return line.find_first_not_of(" \t\n", close + 1) == std::string::npos;
    }
    size_t comma = line.find(',', i);
    if (comma != std::string::npos)
        return false;
    field = line.substr(i);
    while (!field.empty() && field.back() == ' ')
        field.pop_back();
    return true;
}

std::string PromptText(Console& console, std::string_view prompt, bool stayOnRow) {
    for (;;) {
        console.screen.WriteText(prompt);
        std::string line = EditAnswer(console);
        if (!stayOnRow)
            console.screen.EndLine();
        std::string field;
        if (CutField(line, field))
            return field;
        console.screen.EndLine();
        console.screen.WriteText("Redo from start");
        console.screen.EndLine();
    }
}

int16_t PromptNumber(Console& console, std::string_view prompt) {
    std::string text = PromptText(console, prompt);
    return static_cast<int16_t>(std::atoi(text.c_str()));
}

std::string PollKey(Console& console) {
    // This also brings the terminal up to date, even when no key waits.
    auto key = console.TakeWaitingKey();
    if (!key)
        return {};
    if (key->IsExtended())
        return std::string{'\0', static_cast<char>(key->scan)};
    return std::string(1, static_cast<char>(key->code));
}

}  // namespace velmo
