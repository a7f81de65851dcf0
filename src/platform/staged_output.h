#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace velmo {

class EndCheck;

// The file a command writes its output to, named by host path, so that a run that
// fails leaves the earlier file as it was. An ordinary file (or a missing one) is
// written as a fresh file of its own name beside it, with the earlier file's
// permission bits, owner and group, which takes the destination's place only at
// Commit. Where that cannot be done faithfully the destination is emptied and
// written in place, as the menus write their files: a destination reached through
// a symbolic link (the kernel follows the link under its own rules) or with other
// hard links, one whose owner or group cannot be given to a new file, or one in a
// folder that may not be written. A character device or a FIFO is written directly.
// Failures throw Failure with the name given as its detail.
class StagedOutput {
  public:
    enum class Way { Staged, InPlace, Device };

    // `ends` is asked while a FIFO's reader is waited for.
    StagedOutput(const std::filesystem::path& path, std::string_view name, EndCheck& ends);
    // Removes a fresh file that has not taken the destination's place.
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    Way HowWritten() const { return way_; }
    // Whether a file stood at the destination before the run.
    bool HadEarlierFile() const { return hadEarlierFile_; }
    // A descriptor of its own to write through; closing it is the writer's part.
    FileHandle Writer() const;
    // Once everything is written and the writer closed: the fresh file takes the
    // destination's place, having first reached the disk when it replaces a file.
    void Commit();
    // Removes the fresh file after a failure; answers whether the destination was
    // kept as it stood (true only for a staged output).
    bool Discard();

  private:
    void Open(const std::filesystem::path& path, EndCheck& ends);

    std::string name_;
    std::filesystem::path destination_;
    std::string freshName_;  // the staged file, while it is there
    FileHandle file_;
    Way way_ = Way::InPlace;
    bool hadEarlierFile_ = false;
};

}  // namespace velmo
