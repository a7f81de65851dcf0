#pragma once

#include <vector>

#include "console/screen.h"
#include "support/scripted_terminal.h"

namespace velmo::testing {

// A scripted terminal that keeps a copy of the screen every time it is shown, so a
// test can look at each screen the program waited on (shots[i] is the screen as it
// stood when the program asked for its i-th key, counted from 0).
class RecordingTerminal : public ScriptedTerminal {
  public:
    void Present(const ScreenImage& screen) override {
        ScriptedTerminal::Present(screen);
        shots.push_back(Watched());
    }
    std::vector<Screen> shots;
};

}  // namespace velmo::testing
