#pragma once

#include <optional>

#include "platform/file_status.h"

namespace velmo {

struct Program;

// The bulletin the runs read: the one named on the command line, by host path, or
// else the configured one by its DOS-style name.

// Whether it is there as a file.
bool RunBulletinExists(const Program& program);
// Which file it is; nothing when there is none.
std::optional<FileIdentity> RunBulletinIdentity(const Program& program);
// Opens it for reading on the channel.
void OpenRunBulletin(Program& program, int channel);

}  // namespace velmo
