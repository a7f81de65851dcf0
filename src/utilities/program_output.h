#pragma once

#include <cstdint>
#include <string_view>

#include "platform/utf8_text.h"
#include "screen/screen.h"

namespace velmo {

// Shows what a program run on a terminal of its own prints, in the screen's current
// region and colours, through the screen's writing rules. Output arrives in pieces
// that may end inside an escape sequence or a UTF-8 character; the writer carries
// such a sequence over to the next piece. Carriage return, line feed, backspace,
// tab and bell act; every escape sequence and every other control code is dropped,
// since the window has no colours or cursor addressing of the program's own.
class ProgramOutputWriter {
  public:
    explicit ProgramOutputWriter(Screen& screen) : screen_(screen) {}

    void Write(std::string_view bytes);

  private:
    enum class State {
        Text,
        Escape,              // after ESC
        EscapeIntermediate,  // ESC and bytes 32 to 47, waiting for the final byte
        ControlSequence,     // ESC [ ... final byte 64 to 126
        ControlString,       // ESC ] (and ESC P, X, ^, _) ... BEL or ESC backslash
    };

    void TakeByte(uint8_t byte);
    void TakeText(uint8_t byte);
    void TakeEscape(uint8_t byte);
    void TakeEscapeIntermediate(uint8_t byte);
    void TakeControlSequence(uint8_t byte);
    void TakeControlString(uint8_t byte);
    // The C0 controls act inside sequences too, as on a terminal; false for a byte
    // that is no C0 control.
    bool TakeControl(uint8_t byte);
    void WriteCharacter(char32_t character);
    void CarriageReturn();
    void Backspace();

    Screen& screen_;
    State state_ = State::Text;
    Utf8Decoder decoder_;
};

}  // namespace velmo
