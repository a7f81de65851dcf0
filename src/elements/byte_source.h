#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// Fills the buffer with up to `capacity` bytes of a file and says how many; 0 at its end.
using ReadBytes = std::function<size_t(char* buffer, size_t capacity)>;
// The next bytes of a file where its reader holds them, valid until the next call;
// empty at its end.
using ReadBlock = std::function<std::string_view()>;

// The bytes of a file one at a time or a line at a time, read in blocks so that
// memory stays flat however long the file is.
class ByteSource {
  public:
    static constexpr size_t NoLimit = static_cast<size_t>(-1);

    explicit ByteSource(ReadBytes read, size_t blockSize = 64 * 1024);
    // Reads the blocks where `next` gives them, with no copy.
    explicit ByteSource(ReadBlock next);
    // The block may be the source's own, which a copy would not point to.
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;
    ByteSource(ByteSource&&) noexcept = default;
    ByteSource& operator=(ByteSource&&) noexcept = default;

    // The next byte as 0 to 255, or -1 at the end of the file.
    int Next() {
        if (at_ == end_ && !Refill())
            return -1;
        return static_cast<unsigned char>(data_[at_++]);
    }

    // The next line without its line end (LF or CR LF); false at
    // the end of the file. A last line without a line end still counts. A line longer
    // than `limit` gives its first `limit` bytes, the rest of it skipped.
    bool ReadLine(std::string& line, size_t limit = NoLimit);
    // The next line with its line end as read (LF, CR LF, or none at the end of the
    // file), so a reader sees every byte; false at the end of the file. At most
    // `limit` bytes: a longer line comes in pieces, the next call going on where this
    // one stopped, and only its last piece ends with the LF.
    bool ReadRawLine(std::string& line, size_t limit = NoLimit);
    // The same seen in place where the piece lies whole in the block, else gathered
    // into `spill`: no copy for nearly every line. Valid until the next read.
    bool ReadRawLineView(std::string_view& line, std::string& spill, size_t limit = NoLimit);
    // Skips the bytes up to and with the next LF.
    void SkipRestOfLine();

    // Skips a UTF-8 byte-order mark; only before the first byte is taken.
    void SkipByteOrderMark();

    // The bytes of the block not yet taken, the next block read when none are left;
    // empty at the end of the file. Valid until the next read.
    std::string_view Ahead() {
        if (at_ == end_)
            Refill();
        return {data_ + at_, end_ - at_};
    }
    // Takes the first `count` of the bytes Ahead shows.
    void Take(size_t count) { at_ += count; }

  private:
    bool Refill();

    ReadBytes read_;
    ReadBlock next_;
    std::vector<char> block_;     // the blocks read, or the first bytes gathered for a mark
    const char* data_ = nullptr;  // the block: block_'s or one `next_` gave
    size_t at_ = 0;
    size_t end_ = 0;
    bool ended_ = false;
};

}  // namespace velmo
