#pragma once

#include <string>
#include <string_view>

namespace velmo {

// Text on its way to a terminal that is not the program's screen (standard output or
// standard error of a run without a terminal), with every character that would steer
// the terminal made harmless: the C0 controls but the line feed (and a carriage
// return before it), DEL, and the C1 controls 0x80 to 0x9F, whether they come as
// bytes or as UTF-8. Where the terminal takes UTF-8 they show as the screen shows
// them, as their code-page glyphs (ESC as an arrow), well-formed UTF-8 passes, and
// any other byte shows as its glyph too, so the terminal gets well-formed UTF-8
// alone. Elsewhere they show as "?" and other bytes pass. Files and pipes never
// get this: they keep the bytes as they are.
class TerminalText {
  public:
    explicit TerminalText(bool utf8) : utf8_(utf8) {}

    // The bytes as the terminal is to get them. A UTF-8 character (or a carriage
    // return) at the very end waits for the bytes of the next call.
    std::string Shown(std::string_view bytes);
    // What still waits, once the text has ended.
    std::string Rest();

  private:
    void Show(std::string_view bytes, std::string& shown);
    // A control code or a byte that starts no character, as its glyph or "?".
    void ShowGlyph(unsigned code, std::string& shown) const;
    void ShowStray(unsigned char byte, std::string& shown) const;

    bool utf8_;
    std::string waiting_;
};

// Whether the locale of the environment (LC_ALL, LC_CTYPE, LANG) encodes in UTF-8.
bool LocaleTakesUtf8();

// One whole text made harmless for a terminal of the environment's locale.
std::string ShownOnTerminal(std::string_view text);

}  // namespace velmo
