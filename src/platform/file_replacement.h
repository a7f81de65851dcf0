#pragma once

#include <filesystem>
#include <string_view>

namespace velmo {

// Puts a complete new text in the place of a file (a host path), so that the old
// file stays whole until the new one is ready: the text goes to a file of a fresh
// name made for this write in the same folder, which then takes the old one's place
// in one step. The new file keeps the old one's permission bits, owner and group; a
// symbolic link is followed and its target replaced, the link kept, except a link
// in a sticky folder that everyone may write which is neither the user's nor the
// folder owner's ("Permission denied", as the kernel's fs.protected_symlinks rule
// has it). A file that may not be written (read-only) is refused with "Permission
// denied". Where the folder may not be written but the file may, or the owner could
// not be kept, the file is written in place: its old bytes stay until the new ones
// are all written, and come back when the write fails. Throws Failure with the name
// given as its detail; nothing of the attempt is left behind.
void ReplaceFileContents(const std::filesystem::path& target, std::string_view text,
                         std::string_view name);

}  // namespace velmo
