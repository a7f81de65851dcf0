#pragma once

#include <cstdint>

namespace velmo {

// An ASCII character that looks like the code-page glyph of the byte, for a
// terminal that cannot show the glyph itself: box pieces as + - |, blocks and
// shades as #, accented letters as the bare letter. Printable ASCII stays as it is.
char AsciiStandIn(uint8_t byte);

}  // namespace velmo
