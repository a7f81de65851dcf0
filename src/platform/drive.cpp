/*
 * Tells which file a path leads to from a single Look, which the concrete drive supplies; a look
 * that fails for whatever reason gives no identity.
 */
#include "platform/drive.h"

namespace velmo {

std::optional<FileIdentity> Drive::IdentityOfName(const std::filesystem::path& path) {
    const PathLook look = Look(path);
    if (!look.Found())
        return std::nullopt;
    return look.status.identity;
}

std::optional<FileIdentity> Drive::ContentsIdentity(const std::filesystem::path& path) {
    const PathLook look = Look(path);
    if (!look.Found() || look.status.kind == FileKind::CharacterDevice)
        return std::nullopt;
    return look.status.identity;
}

}  // namespace velmo
