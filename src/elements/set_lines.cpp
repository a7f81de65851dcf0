#include "elements/set_lines.h"

namespace velmo {

namespace {

constexpr std::string_view NamePrefix = "0 ";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// At most `length` characters from a 1-based column, as a field is cut.
std::string_view Columns(std::string_view text, size_t start, size_t length) {
    return start > text.size() ? std::string_view{} : text.substr(start - 1, length);
}

std::string_view WithoutBlanksAtEnds(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

bool HoldsNumber(std::string_view text) {
    text = WithoutBlanksAtEnds(text);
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

std::string NameOfNameLine(std::string_view text) {
    if (text.starts_with(NamePrefix))
        text.remove_prefix(NamePrefix.size());
    text = text.substr(0, SetNameWidth);
    size_t last = text.find_last_not_of(' ');
    return std::string(last == std::string_view::npos ? std::string_view{}
                                                      : text.substr(0, last + 1));
}

}  // namespace velmo
