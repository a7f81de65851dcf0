/*
 * Checks that a shared library is loaded and its entries found by name, and that a failure of
 * either step reaches the handler given to the constructor. That handler throws a Refusal, whose
 * text RefusalOf hands back for comparison.
 */
#include "platform/loaded_library.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace velmo {
namespace {

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& what) {
    throw Refusal(what);
}

// Takes a plain function pointer, so only lambdas without captures can be passed.
std::string RefusalOf(void (*load)()) {
    try {
        load();
    } catch (const Refusal& refusal) {
        return refusal.what();
    }
    return "no refusal";
}

TEST(LoadedLibraryTest, FindsTheEntriesOfALibraryByName) {
    const LoadedLibrary library("libc.so.6", Refuse);
    // A symbol's name carries no parameter types, so the signature written here has to match
    // strlen's by hand.
    size_t (*length)(const char*) = nullptr;
    library.Find(length, "strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("VELMO"), 5u);
}

TEST(LoadedLibraryTest, WhatCannotBeLoadedOrFoundGoesToTheProblem) {
    EXPECT_NE(RefusalOf([] {
                  LoadedLibrary("libno-such-velmo-library.so.9", Refuse);
              }).find("libno-such-velmo-library.so.9"),
              std::string::npos);
    EXPECT_EQ(RefusalOf([] {
                  const LoadedLibrary library("libc.so.6", Refuse);
                  void (*entry)() = nullptr;
                  library.Find(entry, "no_such_velmo_entry");
              }),
              "no_such_velmo_entry not found in libc.so.6");
}

}  // namespace
}  // namespace velmo
