#pragma once

#include "elements/json_walk.h"

namespace velmo {

// The calls of the JSON walk module (json_walk.h), loaded on the first JSON read so
// that no other run maps simdjson and the shared C++ runtime behind it.
struct JsonWalkModule {
    decltype(&VelmoJsonOpen) open;
    decltype(&VelmoJsonClose) close;
    decltype(&VelmoJsonWalk) walk;
    decltype(&VelmoJsonFaultText) faultText;
};

// The module's file name, in the program's private library folder.
inline constexpr const char* JsonWalkModuleName = "velmo-json.so";

// Loads the module the first time; throws Failure when it cannot be loaded.
const JsonWalkModule& JsonWalk();

}  // namespace velmo
