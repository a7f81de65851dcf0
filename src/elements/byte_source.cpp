#include "elements/byte_source.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/byte_scan.h"

namespace velmo {

namespace {

constexpr size_t MinimumBlockSize = 16;

// The first LF of the bytes, or nullptr. The lines of OMM files are a few dozen
// bytes long, too short for a call of memchr to pay: sixteen bytes at a time here.
const char* FindLineEnd(const char* bytes, size_t length) {
    size_t at = FindFirstOf<'\n'>(std::string_view(bytes, length), 0);
    return at < length ? bytes + at : nullptr;
}

}  // namespace

ByteSource::ByteSource(ReadBytes read, size_t blockSize)
    : read_(std::move(read)),
      block_(std::max<size_t>(blockSize, MinimumBlockSize)),
      data_(block_.data()) {}

ByteSource::ByteSource(ReadBlock next) : next_(std::move(next)) {}

bool ByteSource::Refill() {
    if (ended_)
        return false;
    at_ = 0;
    if (next_) {
        const std::string_view block = next_();
        data_ = block.data();
        end_ = block.size();
    } else {
        end_ = read_(block_.data(), block_.size());
    }
    if (end_ == 0)
        ended_ = true;
    return end_ > 0;
}

bool ByteSource::ReadLine(std::string& line, size_t limit) {
    bool any = ReadRawLine(line, limit);
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    } else if (line.size() == limit) {
        SkipRestOfLine();
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

bool ByteSource::ReadRawLine(std::string& line, size_t limit) {
    line.clear();
    if (at_ == end_ && !Refill())
        return false;
    for (;;) {
        const char* start = data_ + at_;
        const size_t room = limit - line.size();
        const size_t length = end_ - at_ < room ? end_ - at_ : room;
        if (const void* newline = std::memchr(start, '\n', length)) {
            const size_t through =
                static_cast<size_t>(static_cast<const char*>(newline) - start) + 1;
            line.append(start, through);
            at_ += through;
            return true;
        }
        line.append(start, length);
        at_ += length;
        if (length == room || !Refill())
            return true;
    }
}

bool ByteSource::ReadRawLineView(std::string_view& line, std::string& spill, size_t limit) {
    if (at_ == end_ && !Refill())
        return false;
    const char* start = data_ + at_;
    const size_t length = std::min(end_ - at_, limit);
    if (const char* newline = FindLineEnd(start, length)) {
        const size_t through = static_cast<size_t>(newline - start) + 1;
        at_ += through;
        line = {start, through};
        return true;
    }
    if (length == limit) {
        at_ += length;
        line = {start, length};
        return true;
    }
    ReadRawLine(spill, limit);
    line = spill;
    return true;
}

void ByteSource::SkipRestOfLine() {
    for (;;) {
        if (at_ == end_ && !Refill())
            return;
        const char* start = data_ + at_;
        const void* newline = std::memchr(start, '\n', end_ - at_);
        if (newline != nullptr) {
            at_ += static_cast<size_t>(static_cast<const char*>(newline) - start) + 1;
            return;
        }
        at_ = end_;
    }
}

void ByteSource::SkipByteOrderMark() {
    static constexpr unsigned char Mark[] = {0xEF, 0xBB, 0xBF};
    // Called before any byte is taken, so the first three bytes can gather at the
    // block's start however few each read gives.
    if (next_) {
        // Blocks given where they lie are gathered into block_, each whole, until it
        // holds three bytes; Refill then goes on with the blocks after them.
        if (at_ == 0 && end_ == 0)
            Refill();
        if (at_ == 0 && end_ < 3 && !ended_) {
            block_.assign(data_, data_ + end_);
            while (block_.size() < 3) {
                const std::string_view more = next_();
                if (more.empty()) {
                    ended_ = true;
                    break;
                }
                block_.insert(block_.end(), more.begin(), more.end());
            }
            data_ = block_.data();
            end_ = block_.size();
        }
    } else {
        while (at_ == 0 && end_ < 3 && !ended_) {
            size_t got = read_(block_.data() + end_, block_.size() - end_);
            if (got == 0)
                ended_ = true;
            end_ += got;
        }
    }
    if (end_ - at_ >= 3 && std::memcmp(data_ + at_, Mark, 3) == 0)
        at_ += 3;
}

}  // namespace velmo
