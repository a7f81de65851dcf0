#include "platform/fresh_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace velmo {

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

FreshFileBeside MakeFreshFileBeside(const std::filesystem::path& target) {
    // Built by appends: GCC 12 at -O3 warns falsely about a concatenation that starts
    // with a literal.
    std::string name = ".";
    name.append(target.filename().string());
    name.append(".XXXXXX");
    FreshFileBeside fresh;
    fresh.name = (target.parent_path() / name).string();
    fresh.file = FileHandle(::mkostemp(fresh.name.data(), O_CLOEXEC));
    if (!fresh.file.IsOpen())
        fresh.error = errno;
    return fresh;
}

}  // namespace velmo
