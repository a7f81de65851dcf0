#pragma once

#include <string_view>

#include "elements/element_set.h"

namespace velmo {

struct Program;
class ReportClock;

// Whether the bulletin exists; when it does not, says so at the cursor, pauses and
// answers false, with nothing opened.
bool CheckBulletin(Program& program);

// Opens the bulletin, then the destination, as the run's channels (program.run), and
// classifies the destination. A destination that is the bulletin or the
// configuration file fails before anything is opened, so neither is ever emptied.
void OpenRunChannels(Program& program);

// Whether the run's reports go to the screen a page at a time: only a destination of
// "SCRN:" exactly (see Destination).
bool IsScreenDestination(const Program& program);

// What follows the extracting line on the screen: nothing, "Type any key to stop"
// with the cursor put back at its start (so the summary overwrites it), or the hint
// with the cursor left below it.
enum class StopHint { None, Return, Below };

// For a non-screen destination: the heading line on the destination, then on the screen an
// empty line, the extracting text and the stop hint.
void WriteRunHeading(Program& program, std::string_view extractingText, StopHint hint);

// Before a set: the titled screen with an empty line under it, or an empty line on
// a non-screen destination.
void WriteSetHeading(Program& program);

// After a set on a non-screen destination: the separator line.
void WriteSetSeparator(Program& program);

// Writes the report of the set to the destination. The run's reports share one
// clock (see ReportClock).
void WriteReportToDestination(Program& program, const ElementSet& set, ReportClock& clock);

// Whether a printed copy is followed by the satellite's name and " printed." on
// row 24 and a wait of a little more than a second.
enum class PrintNotice { None, Shown };

// The printed copy of the set on the printer ("LPT1:").
void PrintElementSet(Program& program, const ElementSet& set, ReportClock& clock,
                     PrintNotice notice);

// One set of a run of many: the heading and the report, then on the screen the pause
// that offers to print the set or end the run, elsewhere the separator. Answers false
// when "Q" ends the run.
bool WriteRunSet(Program& program, const ElementSet& set, ReportClock& clock);

// Whether a key was pressed; the key is taken. The keyboard is polled by the clock
// (StopKeyWatch), so this is cheap enough to ask after every line read.
bool StopKeyPressed(Program& program);

void CloseRunChannels(Program& program);

}  // namespace velmo
