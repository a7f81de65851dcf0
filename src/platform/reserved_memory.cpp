/*
 * Maps private anonymous pages in the constructor and passes them between objects by move until
 * the last owner unmaps them.
 */
#include "platform/reserved_memory.h"

#include <sys/mman.h>

namespace velmo {

ReservedMemory::ReservedMemory(size_t size) {
    void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // A size of 0 fails here too and leaves the object empty.
    if (mapped == MAP_FAILED)
        return;
    data_ = static_cast<char*>(mapped);
    size_ = size;
}

ReservedMemory& ReservedMemory::operator=(ReservedMemory&& other) noexcept {
    if (this != &other) {
        // Overwriting data_ first would leave the old pages mapped with no owner.
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

ReservedMemory::~ReservedMemory() {
    Release();
}

void ReservedMemory::Release() {
    if (data_ != nullptr)
        ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace velmo
