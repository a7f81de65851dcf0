#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_handle.h"
#include "screen/control_codes.h"

namespace velmo {

class EndCheck;

// The reading state of a file open on an input channel: one block of its bytes and
// the position in it. The data ends at the end of the file or at a Ctrl+Z (26).
// Line ends are CR LF, a lone CR or a lone LF; zero bytes are dropped. The readers
// throw Failure "Input past end of file" when they meet the end of the data.
class InputReader {
  public:
    // `ends` is asked before every block is read: reading a long file is where the
    // program spends its time without looking at the keyboard.
    InputReader(FileHandle file, EndCheck& ends);

    // True when no character remains; looks one character ahead without taking it.
    bool AtEndOfData();
    // The next field: up to a comma or a line end, or a quoted text; blanks cut off.
    std::string ReadTextField();
    // The same field, as a view that stays valid until the next read (or look ahead);
    // a field that ends inside the block is a view of the block itself.
    std::string_view ReadTextFieldView();
    // The next field as ReadTextFieldView gives it, or nothing where the data ends
    // before a field starts (at its end, or after blanks alone): a run over a bulletin
    // reads every line this way, with one call a line and no copy of most.
    std::optional<std::string_view> NextTextFieldView();
    // The next field as a whole number: text that is no number gives 0; a value
    // outside -32768 to 32767 fails with "Overflow".
    int16_t ReadNumberField();
    // The next line with everything in it, blanks, commas and quotes included.
    std::string ReadWholeLine();
    // How many bytes of the file have been taken so far.
    uint64_t BytesTaken() const { return blockStart_ + position_; }
    // The file's size when it is an ordinary file (see RegularFileSize).
    std::optional<uint64_t> FileSize() const;

    // The file's bytes as they stand, for bulletins that are not read field by field:
    // the bytes still to be read without taking them (at most one block; at the start,
    // the file's first block, read in full also from a pipe), and the next bytes taken, 0 at the
    // end of the file.
    std::string_view PeekBytes();
    size_t ReadBytes(char* buffer, size_t capacity);

    // For a reader that passes over lines it has no need to read. Bytes read without
    // these (a quote, a zero byte, Ctrl+Z) are plain: every field is the bytes between
    // its commas and line ends, blanks cut off.
    static constexpr std::string_view FieldBreakingBytes{"\"\0\x1A", 3};
    // The last field of the line that ends at the LF at `lineEnd` of plain bytes read
    // from a field's start, as the field readers would give it; nothing for a line too
    // long to tell.
    static std::optional<std::string_view> LastFieldOfLine(std::string_view plain, size_t lineEnd);
    // Takes that many of the bytes PeekBytes gives without reading them as fields; with
    // plain bytes through an LF from a field's start, it leaves the reader at the start
    // of the field after them, where reading their fields would have.
    void PassOver(size_t count);

  private:
    static constexpr int End = -1;
    int Peek() {
        if (position_ == filled_ && !Refill())
            return End;
        uint8_t c = buffer_[position_];
        return c == DataEnd ? End : c;
    }
    void Advance() { ++position_; }
    bool Refill();
    void FillFirstBlock();
    void Collect(std::string& field, const std::array<bool, 256>& stops);
    void StartField();
    std::string_view FieldView();
    void SkipSpaces();
    void TakeFieldEnd();
    void TakeLineEnd();

    static constexpr uint8_t DataEnd = ControlCode::Substitute;
    FileHandle file_;
    EndCheck* ends_;
    std::unique_ptr<uint8_t[]> buffer_;  // one block, its bytes left as they come until read
    uint64_t blockStart_ = 0;            // the bytes before the block in the buffer
    size_t position_ = 0;
    size_t filled_ = 0;
    bool atEndOfFile_ = false;
    std::string field_;  // the last field read, kept for its view
};

}  // namespace velmo
