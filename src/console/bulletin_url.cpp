/*
 * Tells a URL setting from a file name by comparing its start with each scheme.
 */
#include "console/bulletin_url.h"

#include <array>

#include "platform/text_rules.h"

namespace velmo {

namespace {

constexpr std::array<std::string_view, 2> UrlSchemes = {"http://", "https://"};

}  // namespace

bool IsBulletinUrl(std::string_view setting) {
    for (std::string_view scheme : UrlSchemes)
        if (setting.size() >= scheme.size() &&
            EqualIgnoringCase(setting.substr(0, scheme.size()), scheme))
            return true;
    return false;
}

}  // namespace velmo
