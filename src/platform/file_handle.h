#pragma once

#include <unistd.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/file_status.h"

namespace velmo {

// A file opened on a drive that keeps its files itself rather than on the host (see
// MemoryDrive). Its failures throw Failure, as the host's files do.
class OpenFile {
  public:
    virtual ~OpenFile() = default;
    // Reads up to the capacity from the file's position; 0 at the end.
    virtual size_t ReadSome(char* buffer, size_t capacity) = 0;
    // Writes at the file's position.
    virtual void WriteAll(std::string_view bytes) = 0;
    // Empties the file; the position stays where it was.
    virtual void Truncate() = 0;
    virtual FileStatus Status() const = 0;
};

// An open file: a host file descriptor, closed when the handle goes, or a file of
// a drive of its own (OpenFile).
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int descriptor) : descriptor_(descriptor) {}
    explicit FileHandle(std::unique_ptr<OpenFile> file) : file_(std::move(file)) {}
    FileHandle(FileHandle&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1)), file_(std::move(other.file_)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            descriptor_ = std::exchange(other.descriptor_, -1);
            file_ = std::move(other.file_);
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Reset(); }

    // The host descriptor; -1 for a file of a drive of its own.
    int Get() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0 || file_ != nullptr; }
    // Gives up the descriptor without closing it.
    int Release() { return std::exchange(descriptor_, -1); }
    // The file when it is not the host's; nullptr for a descriptor.
    OpenFile* Kept() const { return file_.get(); }
    // Lets a kept file go (its drive keeps what was written).
    void Drop() { file_.reset(); }

  private:
    void Reset() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = -1;
        file_.reset();
    }
    int descriptor_ = -1;
    std::unique_ptr<OpenFile> file_;
};

}  // namespace velmo
