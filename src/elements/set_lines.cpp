/*
 * Recognises the two element lines of a set by their first two characters plus one numeric field
 * cut by column, and takes the set's name out of a name line.
 */
#include "elements/set_lines.h"

#include "platform/text_rules.h"

namespace velmo {

namespace {

constexpr std::string_view NamePrefix = "0 ";

// At most `length` characters from a 1-based column, as a field is cut.
std::string_view Columns(std::string_view text, size_t start, size_t length) {
    // A line of 20 characters gives an empty field for column 21, which HoldsNumber then refuses;
    // substr alone would throw once start - 1 passed the end.
    return start > text.size() ? std::string_view{} : text.substr(start - 1, length);
}

}  // namespace

bool HoldsNumber(std::string_view text) {
    text = Trim(text, Spaces);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Blank text, a lone sign or "-." holds no digit and is refused here.
    return digit;
}

bool BeginsElementLine(std::string_view text) {
    return text.starts_with("1 ") || text.starts_with("2 ");
}

bool IsElementLineOne(std::string_view text) {
    return text.starts_with("1 ") && HoldsNumber(Columns(text, 21, 12));
}

bool IsElementLineTwo(std::string_view text) {
    return text.starts_with("2 ") && HoldsNumber(Columns(text, 53, 11));
}

std::string_view NameInNameLine(std::string_view text) {
    // The mark goes before the cut, so the width is counted from the name itself.
    if (text.starts_with(NamePrefix))
        text.remove_prefix(NamePrefix.size());
    return TrimEnd(text.substr(0, SetNameWidth), Spaces);
}

std::string NameOfNameLine(std::string_view text) {
    return std::string(NameInNameLine(text));
}

}  // namespace velmo
