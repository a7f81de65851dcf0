#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_menu.h"
#include "support/program_rig.h"
#include "support/sample_set.h"
#include "support/whole_screen_console.h"

namespace velmo::testing {

// A terminal on which keys typed with Answer reach only the reads that wait for a
// key, as a user answers a pause; a poll finds a key only when a stop key has been
// typed ahead (the terminal holds it) or pressed at a moment of the clock that has
// come (the terminal learns of it only by polling, as of a key on the keyboard).
class TypingTerminal : public WaitRecordingTerminal {
  public:
    std::optional<Key> ReadKey(int timeoutMs) override {
        if (timeoutMs != 0)
            return WaitRecordingTerminal::ReadKey(timeoutMs);
        bool pressed = stopKey_ && (typedAhead_ || clock_->seconds >= pressedAt);
        if (!pressed)
            return std::nullopt;
        atStop = *shown_;
        if (clock_ != nullptr)
            takenAt = clock_->seconds;
        return std::exchange(stopKey_, std::nullopt);
    }
    bool KeyWaiting() override { return stopKey_ && typedAhead_; }
    void Present(const ScreenImage& screen) override {
        WaitRecordingTerminal::Present(screen);
        if (keepShownScreens)
            shownScreens.push_back(Watched());
    }
    // A stop key that is already waiting when the run starts.
    void TypeAhead(Key key) {
        stopKey_ = key;
        typedAhead_ = true;
    }
    // A stop key pressed once the clock's monotonic time reaches `seconds`.
    void PressAt(Key key, const FixedClock& clock, double seconds) {
        stopKey_ = key;
        typedAhead_ = false;
        clock_ = &clock;
        pressedAt = seconds;
    }
    bool StopKeyTaken() const { return !stopKey_; }
    // The screen as it stood at the poll that found the stop key.
    Screen atStop;
    // When the key was pressed and when the run took it (PressAt only).
    double pressedAt = 0;
    double takenAt = 0;
    // Every screen shown, when asked for.
    bool keepShownScreens = false;
    std::vector<Screen> shownScreens;

  private:
    std::optional<Key> stopKey_;
    bool typedAhead_ = false;
    const FixedClock* clock_ = nullptr;
};

// The stand-in services of ProgramRig with the typing terminal.
using RunRig = BasicProgramRig<TypingTerminal>;

// A program with a bulletin "BULLETIN.TXT" in its current directory, for the
// extraction runs; the runs are started through the main menu, so that failures
// meet its trap as they do in use.
class RunTest : public ::testing::Test {
  protected:
    static constexpr const char* Heading = "Quennal - V1.0 - Data from BULLETIN.TXT\r\n";
    static std::string Separator() { return std::string(73, '-') + "\r\n"; }

    void WriteBulletin(std::string_view text) {
        bulletin = rig.WriteCurrentFile("BULLETIN.TXT", text);
    }
    std::string Bulletin() const { return ReadHostFile(bulletin); }
    void SetDestination(std::string destination) {
        rig.program.settings.Destination = std::move(destination);
    }
    void SelectNames(std::initializer_list<std::string> names) {
        int slot = 0;
        for (const std::string& name : names)
            rig.program.settings.Names.Slot(++slot) = name;
        rig.program.settings.Names.count = static_cast<int16_t>(slot);
    }
    bool OutputExists(const std::string& name = "OUT.TXT") const {
        return std::filesystem::exists(rig.drive.Current() / name);
    }
    std::string Output(const std::string& name = "OUT.TXT") const {
        return rig.ReadCurrentFile(name);
    }

    // Types the answers (each followed by Enter), then "q" at the menu that
    // follows, and runs the main menu until it ends; every answer must be asked for.
    void RunMenu(std::initializer_list<std::string_view> answers) {
        size_t keys = 0;
        for (std::string_view answer : answers) {
            answerStarts_.push_back(keys);
            keys += answer.size() + 1;
            rig.terminal.Answer(answer);
        }
        rig.terminal.Answer("q");
        // A pause more than the answers expect would take the "q" and then run out
        // of keys; one fewer would leave keys unread.
        RunMainMenu(rig.program);
        EXPECT_EQ(rig.terminal.KeysLeft(), 0u);
    }
    // The screen as it stood when the program waited for the first key of its i-th
    // answer (from 0).
    const Screen& Wait(size_t i) const { return rig.terminal.waits.at(answerStarts_.at(i)); }
    // The screen after the last key, when the program had ended.
    const Screen& Final() { return rig.screen(); }
    // How often the main menu was drawn afresh and waited for a selection.
    int MenuWaits() const {
        int count = 0;
        for (const Screen& shown : rig.terminal.waits)
            count += TrimmedRow(shown, 1) == "Quennal  -  Main Menu  -  V1.0" &&
                     shown.RawCursorRow() == 19 && shown.RawCursorColumn() == 12;
        return count;
    }

    // The sample report under another name and catalog number.
    static std::vector<std::string> ReportLines(const std::string& name,
                                                const std::string& catalog = "15427") {
        std::vector<std::string> lines = SampleReportLines;
        lines[0] = Pad(Pad("Satellite Name:", 24) + name, 39) + "Launch Year:        84";
        lines[1].replace(24, 5, catalog);
        return lines;
    }
    static std::string Report(const std::string& name, const std::string& catalog = "15427") {
        return CrLfLines(ReportLines(name, catalog));
    }
    // Heading, then for each set an empty line, its report and the separator.
    static std::string FileOfSets(const std::vector<std::vector<std::string>>& sets) {
        std::string text = Heading;
        for (const std::vector<std::string>& set : sets)
            text += "\r\n" + Report(set.at(0), set.at(1)) + Separator();
        return text;
    }
    static std::string Pad(std::string text, size_t width) {
        text.resize(std::max(text.size(), width), ' ');
        return text;
    }
    // The first screen shown with the text on a row, or nullptr.
    const Screen* ShownWithRow(int row, const std::string& text) const {
        for (const Screen& shown : rig.terminal.shownScreens)
            if (TrimmedRow(shown, row) == text)
                return &shown;
        return nullptr;
    }
    // Whether rows from `firstRow` show the report lines, trailing blanks aside.
    static void ExpectReportOnScreen(const Screen& shown, const std::vector<std::string>& lines,
                                     int firstRow = 3) {
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i];
            line.erase(line.find_last_not_of(' ') + 1);
            EXPECT_EQ(TrimmedRow(shown, firstRow + static_cast<int>(i)), line)
                << "row " << firstRow + static_cast<int>(i);
        }
    }

    RunRig rig;
    std::filesystem::path bulletin;

  private:
    std::vector<size_t> answerStarts_;
};

}  // namespace velmo::testing
