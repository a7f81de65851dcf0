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

}  // namespace velmo
