#pragma once

#include <string>

#include "platform/failure.h"

namespace velmo::testing {

// The message of the failure an action throws, or "no failure".
std::string FailureOf(auto action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

}  // namespace velmo::testing
