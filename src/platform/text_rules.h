#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmo {

// The blanks trimmed from a text. The sets differ on purpose, each keeping the rule
// of the texts it is named for.
//
// The fixed-column fields and names of element lines, the columns of listings and
// the end of a typed answer are padded with spaces alone, so a tab there belongs to
// the text (and makes a field no number).
inline constexpr std::string_view Spaces = " ";
// Names typed on the command line and the fields of OMM text records (KVN, CSV).
inline constexpr std::string_view SpacesAndTabs = " \t";
// What an answer's input passes over before a field; a carriage return ends the
// line, so it is no blank there.
inline constexpr std::string_view InputBlanks = " \t\n";
// Blanks and line ends: the white space of XML and JSON, around the values of OMM
// files, and what a spooler's answer may start with.
inline constexpr std::string_view BlanksAndLineEnds = " \t\r\n";
// Every ASCII white-space character, passed over before a file shows its format.
inline constexpr std::string_view WhiteSpace = " \t\r\n\f\v";

constexpr bool IsOneOf(char c, std::string_view set) {
    for (char member : set)
        if (member == c)
            return true;
    return false;
}

// Written as loops over a set known where they are called, so that each call
// compiles to the few comparisons of its own set.
constexpr std::string_view TrimStart(std::string_view text, std::string_view blanks) {
    size_t first = 0;
    while (first < text.size() && IsOneOf(text[first], blanks))
        ++first;
    return text.substr(first);
}

constexpr std::string_view TrimEnd(std::string_view text, std::string_view blanks) {
    size_t end = text.size();
    while (end > 0 && IsOneOf(text[end - 1], blanks))
        --end;
    return text.substr(0, end);
}

constexpr std::string_view Trim(std::string_view text, std::string_view blanks) {
    return TrimEnd(TrimStart(text, blanks), blanks);
}

// Case is folded in ASCII alone: only "a" to "z" change, so the code page's letters
// keep their bytes.
constexpr char UpperCaseLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = UpperCaseLetter(c);
    return result;
}

// Compared in place, with no upper-cased copies: name searches ask this for every set.
constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperCaseLetter(a[i]) != UpperCaseLetter(b[i]))
            return false;
    return true;
}

// "0" to "9" only, whatever the locale.
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool AllDigits(std::string_view text) {
    for (char c : text)
        if (!IsDigit(c))
            return false;
    return true;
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
