#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmo::fuzzing {

// Takes the fuzz input a byte or a run of bytes at a time; past the end it yields
// zeros and empty runs.
class FuzzBytes {
  public:
    FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return position_ >= size_; }
    uint8_t Byte() { return Empty() ? 0 : data_[position_++]; }
    // A number from low to high, both included.
    int Within(int low, int high) { return low + Byte() % (high - low + 1); }
    std::string_view Run(size_t length) {
        size_t left = size_ - position_;
        if (length > left)
            length = left;
        std::string_view run(reinterpret_cast<const char*>(data_) + position_, length);
        position_ += length;
        return run;
    }
    std::string_view Rest() { return Run(size_ - position_); }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

}  // namespace velmo::fuzzing
