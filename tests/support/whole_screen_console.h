#pragma once

#include <gtest/gtest.h>

#include <string>

#include "screen/console.h"
#include "screen/screen_conventions.h"
#include "support/scripted_terminal.h"

namespace velmo::testing {

// The screen text of a row without its trailing blanks.
inline std::string TrimmedRow(const Screen& screen, int row) {
    std::string text = screen.RowText(row);
    size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string{} : text.substr(0, last + 1);
}

// A console as operations find it: the whole screen as region, NormalColors
// current, the screen cleared; the terminal keeps every screen shown.
class WholeScreenConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        terminal.keepEveryScreen = true;
        terminal.Watch(screen);
        screen.SetScrollRegion();
        SetColors(screen, NormalColors);
        screen.ClearRegion();
    }
    ScriptedTerminal terminal;
    Console console{terminal};
    Screen& screen = console.screen;
};

}  // namespace velmo::testing
