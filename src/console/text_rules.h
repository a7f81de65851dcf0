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

// A text cut to at most `columns` characters as a long name is cut where it must fit:
// "..." and the text's last characters, which tell one file (or one query) from
// another. A text that fits is given back as it is.
inline std::string ShortenedToFit(std::string_view text, size_t columns) {
    constexpr std::string_view CutMark = "...";
    if (text.size() <= columns)
        return std::string(text);
    if (columns <= CutMark.size())
        return std::string(CutMark.substr(0, columns));
    return std::string(CutMark) +
           std::string(text.substr(text.size() - (columns - CutMark.size())));
}

}  // namespace velmo
