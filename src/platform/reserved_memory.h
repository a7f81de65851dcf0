#pragma once

#include <cstddef>
#include <utility>

namespace velmo {

// A run of address space set aside whole but taken from the host only as its pages
// are first written, so a buffer for bytes of unknown number can grow in place: it
// never moves, and holds only what was written. Empty when the host will not set so
// much aside (an address-space limit, no overcommitting).
class ReservedMemory {
  public:
    ReservedMemory() = default;
    explicit ReservedMemory(size_t size);
    ReservedMemory(ReservedMemory&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    ReservedMemory& operator=(ReservedMemory&& other) noexcept;
    ReservedMemory(const ReservedMemory&) = delete;
    ReservedMemory& operator=(const ReservedMemory&) = delete;
    ~ReservedMemory();

    char* Data() const { return data_; }
    size_t Size() const { return size_; }
    bool Empty() const { return data_ == nullptr; }

  private:
    void Release();

    char* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace velmo
