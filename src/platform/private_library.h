#pragma once

#include <string>
#include <string_view>

namespace velmo {

// Where a module of the program's own (loaded with LoadedLibrary) lies: in the private
// library folder installed beside the program's folder, or beside the program itself in
// the build tree. The installed place when it is in neither, so a failure names it.
std::string PrivateLibraryPath(std::string_view file);

}  // namespace velmo
