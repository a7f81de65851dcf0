#include "platform/private_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace velmo {
namespace {

std::string ProgramFolder() {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    const std::string program(path, length > 0 ? static_cast<size_t>(length) : 0);
    return program.substr(0, program.rfind('/') + 1);
}

// The test program lies in the build tree, beside the program and its modules.
TEST(PrivateLibraryTest, AModuleBesideTheProgramIsFoundThere) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    const std::string name = "velmo-private-library-test.so";
    const std::string beside = folder + name;
    {
        std::ofstream module(beside);
        if (!(module << "module"))
            GTEST_SKIP() << "the program's folder may not be written: " << folder;
    }
    const std::string found = PrivateLibraryPath(name);
    ::unlink(beside.c_str());
    EXPECT_EQ(found, beside);
}

// Where it is in neither place, the installed place is named: below the program's
// folder, in a folder of its own.
TEST(PrivateLibraryTest, AMissingModuleIsLookedForInThePrivateFolder) {
    const std::string folder = ProgramFolder();
    const std::string name = "no-such-velmo-module.so";
    const std::string path = PrivateLibraryPath(name);
    ASSERT_GT(path.size(), folder.size() + name.size() + 1) << path;
    EXPECT_EQ(path.substr(0, folder.size()), folder);
    EXPECT_EQ(path.substr(path.size() - name.size() - 1), "/" + name);
    EXPECT_NE(path, folder + name);
    EXPECT_NE(path.find("velmo/" + name), std::string::npos) << path;
}

}  // namespace
}  // namespace velmo
