#pragma once

#include <string_view>

namespace velmo {

// A packed-bulletin setting that begins with "http://" or "https://" (the scheme in
// any case) is a URL: U downloads it into the text bulletin instead of unpacking a
// file. The defaults menu keeps its case as typed.
bool IsBulletinUrl(std::string_view setting);

}  // namespace velmo
