#include "console/bulletin_url.h"

#include <array>

namespace velmo {

namespace {

constexpr std::array<std::string_view, 2> UrlSchemes = {"http://", "https://"};

bool StartsWithInAnyCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size())
        return false;
    for (size_t i = 0; i < start.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != start[i])
            return false;
    }
    return true;
}

}  // namespace

bool IsBulletinUrl(std::string_view setting) {
    for (std::string_view scheme : UrlSchemes)
        if (StartsWithInAnyCase(setting, scheme))
            return true;
    return false;
}

}  // namespace velmo
