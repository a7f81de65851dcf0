#pragma once

#include <random>
#include <string>
#include <string_view>

namespace velmo::testing {

// `length` bytes drawn at random, one by one, from the alphabet.
inline std::string RandomText(std::mt19937& random, std::string_view alphabet, size_t length) {
    std::string text(length, ' ');
    for (char& c : text)
        c = alphabet[random() % alphabet.size()];
    return text;
}

}  // namespace velmo::testing
