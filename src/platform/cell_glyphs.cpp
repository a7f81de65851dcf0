#include "platform/cell_glyphs.h"

#include <string_view>

namespace velmo {

namespace {
// The glyphs of 0 to 31 (faces, card suits, notes, arrows, triangles).
constexpr std::string_view LowStandIns = " oo****.#o#mf!!*><|!PS_|^v><L-^v";
constexpr char DeleteStandIn = '^';  // the house glyph of 127

// 128 to 255, eight a group.
constexpr std::string_view HighStandIns =
    "Cueaaaac"   // 80
    "eeeiiiAA"   // 88
    "EaAooouu"   // 90
    "yOUcLYPf"   // 98
    "aiounNao"   // A0
    "?--%%!<>"   // A8
    "###|++++"   // B0
    "++|+++++"   // B8
    "++++-+++"   // C0
    "+++++-++"   // C8
    "++++++++"   // D0
    "+++#####"   // D8
    "aBGpSsut"   // E0
    "FOOd8fen"   // E8
    "=+><()/~"   // F0
    "o..vn2# ";  // F8

static_assert(LowStandIns.size() == 32);
static_assert(HighStandIns.size() == 128);
}  // namespace

char AsciiStandIn(uint8_t byte) {
    if (byte < 32)
        return LowStandIns[byte];
    if (byte == 127)
        return DeleteStandIn;
    if (byte < 128)
        return static_cast<char>(byte);
    return HighStandIns[byte - 128];
}

}  // namespace velmo
