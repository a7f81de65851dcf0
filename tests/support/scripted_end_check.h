#pragma once

#include <functional>

#include "platform/end_check.h"

namespace velmo::testing {

// An end check a test steers: every Check is counted and calls `answer`, which may
// throw as the terminal or the run's signals would.
class ScriptedEndCheck : public EndCheck {
  public:
    void Check() override {
        ++asked;
        if (answer)
            answer();
    }
    std::function<void()> answer;
    int asked = 0;
};

}  // namespace velmo::testing
