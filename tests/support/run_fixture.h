#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "platform/drive.h"
#include "support/program_rig.h"
#include "support/sample_set.h"
#include "support/whole_screen_console.h"

namespace velmo::testing {

// A program with a bulletin "BULLETIN.TXT" in its current directory, for the
// extraction runs; the runs are started through the main menu, so that failures
// meet its trap as they do in use. RunTest has drive C: on the host's files,
// MemoryRunTest in memory.
template <typename Rig>
class BasicRunTest : public ::testing::Test {
  protected:
    static constexpr const char* Heading = "Quennal - V1.0 - Data from BULLETIN.TXT\r\n";
    static std::string Separator() { return std::string(73, '-') + "\r\n"; }

    void WriteBulletin(std::string_view text) {
        bulletin = rig.WriteCurrentFile("BULLETIN.TXT", text);
    }
    std::string Bulletin() const { return rig.ReadFile(bulletin); }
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
        return rig.drive.Files().Look(rig.drive.Current() / name).Found();
    }
    std::string Output(const std::string& name = "OUT.TXT") const {
        return rig.ReadCurrentFile(name);
    }

    // Types the answers (each followed by Enter), then "q" at the menu that
    // follows, and runs the main menu until it ends; every answer must be asked for.
    // The answers reach only the reads that wait, never the polls for a stop key.
    void RunMenu(std::initializer_list<std::string_view> answers) {
        size_t keys = 0;
        for (std::string_view answer : answers) {
            answerStarts_.push_back(keys);
            keys += answer.size() + 1;
            rig.terminal.Answer(answer, Seen::ByWaitsOnly);
        }
        rig.terminal.Answer("q", Seen::ByWaitsOnly);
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

    // The sample report under another name and catalog number; a name that reaches
    // column 39 pushes "Launch Year:" right, one blank after it.
    static std::vector<std::string> ReportLines(const std::string& name,
                                                const std::string& catalog = "15427") {
        std::vector<std::string> lines = SampleReportLines;
        std::string named = Pad("Satellite Name:", 24) + name;
        lines[0] = (named.size() < 39 ? Pad(named, 39) : named + " ") + "Launch Year:        84";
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
        for (const Screen& shown : rig.terminal.shown)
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

    Rig rig;
    std::filesystem::path bulletin;

  private:
    std::vector<size_t> answerStarts_;
};

class RunTest : public BasicRunTest<ProgramRig> {};
class MemoryRunTest : public BasicRunTest<MemoryProgramRig> {};

}  // namespace velmo::testing
