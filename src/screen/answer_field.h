#pragma once

#include <string>
#include <string_view>

namespace velmo {

// One text field cut from a typed answer line by the field rule.
struct AnswerField {
    std::string text;
    // False when something follows the field: a comma, or any character other than
    // blanks after a closing quote. Such an answer is to be typed again.
    bool endedWell = true;
};

// Skips blanks (space, tab, line feed); a field opened by a double quote runs to the
// next quote or the end of the line, and blanks after the closing quote are skipped;
// any other field runs to the first comma or the end, without its trailing spaces
// (a trailing tab stays).
AnswerField CutAnswerField(std::string_view line);

}  // namespace velmo
