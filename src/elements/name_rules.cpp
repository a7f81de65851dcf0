/*
 * Derives names and comparison keys from bulletin lines, each rule looking past one leading "0 ".
 */
#include "elements/name_rules.h"

#include "console/text_rules.h"

namespace velmo {

namespace {

constexpr std::string_view NamePrefix = "0 ";

}  // namespace

std::string_view WithoutNamePrefix(std::string_view text) {
    if (text.starts_with(NamePrefix))
        text.remove_prefix(NamePrefix.size());
    return text;
}

std::string_view NameKeyCharacters(std::string_view text) {
    // Cut to width before the blanks go, so two leading blanks leave a key of at most nine
    // characters. A text of blanks alone gives an empty key.
    std::string_view name = WithoutNamePrefix(text).substr(0, NameWidth);
    size_t first = name.find_first_not_of(' ');
    name.remove_prefix(first == std::string_view::npos ? name.size() : first);
    return name;
}

std::string NameKey(std::string_view text) {
    return UpperCase(NameKeyCharacters(text));
}

bool HasNameKey(std::string_view text, std::string_view key) {
    std::string_view name = NameKeyCharacters(text);
    if (name.size() != key.size())
        return false;
    // Only the text is upper-cased, so a key holding a lower-case letter matches nothing.
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != key[i])
            return false;
    }
    return true;
}

bool IsNameLine(std::string_view text) {
    // The prefix is not counted: "0 " and 24 characters still pass.
    return WithoutNamePrefix(text).size() < NameLineLimit;
}

std::string NameFromLine(std::string_view text) {
    return std::string(WithoutNamePrefix(text).substr(0, NameWidth));
}

}  // namespace velmo
