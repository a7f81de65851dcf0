#include "utilities/program_output.h"

#include <algorithm>

#include "platform/code_page.h"
#include "screen/control_codes.h"

namespace velmo {

namespace {

constexpr uint8_t Unknown = '?';

bool IsIntermediate(uint8_t byte) {
    return byte >= 0x20 && byte <= 0x2F;
}

bool IsEscapeFinal(uint8_t byte) {
    return byte >= 0x30 && byte <= 0x7E;
}

bool IsControlSequenceFinal(uint8_t byte) {
    return byte >= 0x40 && byte <= 0x7E;
}

// ESC ] (operating system command), ESC P (device control), ESC X, ESC ^, ESC _:
// strings that run to a terminator.
bool OpensControlString(uint8_t byte) {
    return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

}  // namespace

void ProgramOutputWriter::Write(std::string_view bytes) {
    for (char byte : bytes)
        TakeByte(static_cast<uint8_t>(byte));
}

void ProgramOutputWriter::TakeByte(uint8_t byte) {
    switch (state_) {
        case State::Text:
            TakeText(byte);
            break;
        case State::Escape:
            TakeEscape(byte);
            break;
        case State::EscapeIntermediate:
            TakeEscapeIntermediate(byte);
            break;
        case State::ControlSequence:
            TakeControlSequence(byte);
            break;
        case State::ControlString:
            TakeControlString(byte);
            break;
    }
}

void ProgramOutputWriter::TakeText(uint8_t byte) {
    // Every byte of text goes through the decoder, so a control or ESC that cuts a
    // UTF-8 character short also ends it.
    std::optional<char32_t> character = decoder_.Feed(byte);
    if (!character)
        return;
    if (*character < 128 && TakeControl(static_cast<uint8_t>(*character)))
        return;
    WriteCharacter(*character);
}

void ProgramOutputWriter::TakeEscape(uint8_t byte) {
    if (TakeControl(byte))
        return;
    if (byte == '[')
        state_ = State::ControlSequence;
    else if (OpensControlString(byte))
        state_ = State::ControlString;
    else if (IsIntermediate(byte))
        state_ = State::EscapeIntermediate;
    else if (IsEscapeFinal(byte))
        state_ = State::Text;
}

void ProgramOutputWriter::TakeEscapeIntermediate(uint8_t byte) {
    if (TakeControl(byte))
        return;
    if (IsEscapeFinal(byte))
        state_ = State::Text;
}

void ProgramOutputWriter::TakeControlSequence(uint8_t byte) {
    if (TakeControl(byte))
        return;
    if (IsControlSequenceFinal(byte))
        state_ = State::Text;
}

void ProgramOutputWriter::TakeControlString(uint8_t byte) {
    // The string's own bytes, controls among them, are no output; ESC starts the
    // terminator ESC backslash (or a new sequence).
    if (byte == ControlCode::Bell || byte == ControlCode::Cancel || byte == ControlCode::Substitute)
        state_ = State::Text;
    else if (byte == ControlCode::Escape)
        state_ = State::Escape;
}

bool ProgramOutputWriter::TakeControl(uint8_t byte) {
    if (byte >= 32 && byte != ControlCode::Delete)
        return false;
    switch (byte) {
        case ControlCode::Bell:
            screen_.RingBell();
            break;
        case ControlCode::Backspace:
            Backspace();
            break;
        case ControlCode::Tab:
            screen_.WriteCharacter(ControlCode::Tab);
            break;
        case ControlCode::LineFeed:
            // The column goes back to 1 as well, as the terminal's output processing
            // would have it anyway.
            screen_.EndLine();
            break;
        case ControlCode::CarriageReturn:
            CarriageReturn();
            break;
        case ControlCode::Escape:
            state_ = State::Escape;
            break;
        case ControlCode::Cancel:
        case ControlCode::Substitute:
            state_ = State::Text;
            break;
        default:
            break;  // the screen's own controls (home, clear, cursor moves) stay unused
    }
    return true;
}

void ProgramOutputWriter::WriteCharacter(char32_t character) {
    if (character < 128) {
        screen_.WriteCharacter(static_cast<uint8_t>(character));
        return;
    }
    std::optional<uint8_t> byte = UnicodeToCodePage(character);
    screen_.WriteCharacter(byte ? *byte : Unknown);
}

// Column 1 of the row just written, also after a character in column 80, where the
// next character would otherwise wrap.
void ProgramOutputWriter::CarriageReturn() {
    screen_.PlaceCursor(screen_.RawCursorRow(), 1);
}

void ProgramOutputWriter::Backspace() {
    int column = std::min(screen_.RawCursorColumn(), ScreenColumns + 1);
    screen_.PlaceCursor(screen_.RawCursorRow(), std::max(1, column - 1));
}

}  // namespace velmo
