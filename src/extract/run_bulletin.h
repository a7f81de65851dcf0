#pragma once

#include <optional>
#include <string_view>

#include "platform/file_status.h"

namespace velmo {

class ChannelHandle;
class DosNames;
struct Program;

// The identity of the existing file a DOS-style name leads to; nothing when there is
// none or the name leads nowhere.
std::optional<FileIdentity> ExistingFileIdentity(const DosNames& names, std::string_view name);

// The bulletin the runs read: the one named on the command line, by host path, or
// else the configured one by its DOS-style name.

// Whether it is there as a file.
bool RunBulletinExists(const Program& program);
// Which file it is; nothing when there is none.
std::optional<FileIdentity> RunBulletinIdentity(const Program& program);
// Opens it for reading.
ChannelHandle OpenRunBulletin(Program& program);

}  // namespace velmo
