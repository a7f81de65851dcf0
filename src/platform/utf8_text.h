#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmo {

// Whether the bytes are well-formed UTF-8 holding at least one character beyond
// ASCII. A character cut short by the end of the bytes counts as well-formed, since
// the bytes may be the start of a longer text.
bool IsUtf8BeyondAscii(std::string_view bytes);

// UTF-8 text as code-page bytes: ASCII as it is, each other character as its byte
// in the code page or as the stand-in when the code page has none. A byte that
// starts no well-formed character stays as it is.
std::string Utf8ToCodePage(std::string_view text, char standIn = '?');

}  // namespace velmo
