#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace velmo::testing {

// Standard output sent to a file while the object lives. A channel opened on
// standard output meanwhile keeps writing to the file.
class StandardOutputToFile {
  public:
    explicit StandardOutputToFile(const std::filesystem::path& path) {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDOUT_FILENO);
        ::close(file);
    }
    ~StandardOutputToFile() {
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    StandardOutputToFile(const StandardOutputToFile&) = delete;
    StandardOutputToFile& operator=(const StandardOutputToFile&) = delete;

  private:
    int saved_;
};

}  // namespace velmo::testing
