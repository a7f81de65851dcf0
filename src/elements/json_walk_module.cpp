/*
 * Finds the module in the private library folder, looks up its four calls by name and keeps them
 * in one table for the rest of the run.
 */
#include "elements/json_walk_module.h"

#include <string>

#include "platform/failure.h"
#include "platform/loaded_library.h"
#include "platform/private_library.h"

namespace velmo {

namespace {

[[noreturn]] void LoadFailure(const std::string& what) {
    throw Failure::Worded(FailureKind::FileNotFound,
                          std::string("JSON: the JSON reader cannot be loaded: ") + what);
}

JsonWalkModule Load() {
    const std::string path = PrivateLibraryPath(JsonWalkModuleName);
    const LoadedLibrary library(path.c_str(), LoadFailure);
    JsonWalkModule module{};
    // Looked up by text, so each name must match its extern "C" declaration in json_walk.h; a
    // rename there still compiles here.
    library.Find(module.open, "VelmoJsonOpen");
    library.Find(module.close, "VelmoJsonClose");
    library.Find(module.walk, "VelmoJsonWalk");
    library.Find(module.faultText, "VelmoJsonFaultText");
    return module;
}

}  // namespace

// Callers on several threads share one load: the first runs the initialiser while the others wait.
const JsonWalkModule& JsonWalk() {
    // A failed load throws out of the initialiser, so the next JSON read tries again.
    static const JsonWalkModule module = Load();
    return module;
}

}  // namespace velmo
