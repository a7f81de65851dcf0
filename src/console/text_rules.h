#pragma once

#include <string>
#include <string_view>

namespace velmo {

// Upper-casing changes only the letters "a" to "z".
inline std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// A character of code 32 or above moves the print column of a file or the printer
// on by one; a control character moves it not at all.
constexpr bool IsPrintable(char c) {
    return static_cast<unsigned char>(c) >= 32;
}

// The columns a text takes in the print column.
constexpr int PrintableCount(std::string_view text) {
    int count = 0;
    for (char c : text)
        count += IsPrintable(c);
    return count;
}

}  // namespace velmo
