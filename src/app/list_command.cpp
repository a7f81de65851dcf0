/*
 * Lists the sets of a bulletin as an aligned table, CSV or JSON. Each set read is offered to the
 * selection; those taken are noted for the closing messages and stored in the form asked for.
 * Output is opened only when reading has ended, then written line by line. The exit status comes
 * from the selection and the notices together.
 */
#include "app/list_command.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/command_failure.h"
#include "app/command_output.h"
#include "app/list_formats.h"
#include "app/scripted_run.h"
#include "app/set_notices.h"
#include "app/set_record.h"
#include "app/set_selection.h"
#include "console/program.h"
#include "elements/bulletin_sets.h"
#include "elements/epoch_time.h"
#include "elements/orbit_constants.h"
#include "elements/orbit_quantities.h"
#include "extract/run_frame.h"
#include "platform/clock.h"
#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

const ListingRow Header = {"Number",     "Name",       "Epoch",     "Age days", "Period min",
                           "Perigee mi", "Perigee km", "Apogee mi", "Apogee km"};
// Which columns are aligned to the left; the others hold numbers.
constexpr std::array<bool, 9> LeftAligned = {true,  true,  true,  false, false,
                                             false, false, false, false};
constexpr const char* Unknown = "-";
// The column that marks a set whose element lines fail their check digit.
constexpr const char* MarkColumn = "  !";
constexpr size_t MarkColumnWidth = 3;
constexpr double KilometresPerMile = 1.609344;
constexpr double MinutesPerDay = 1440.0;

// Rounds to the given decimals; snprintf keeps within the buffer and would cut a longer text.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The period and heights, all or none: each depends on the period.
void FillOrbit(const ElementSet& set, ListingRow& row) {
    // Every value is computed before the first cell is written, and a Failure from any step turns
    // columns 4 to 8 into "-" while the first four stay.
    try {
        float period = OrbitPeriod(set.MeanMotion);
        float axis = SemiMajorAxis(period, EarthConstants.earthGM);
        double perigee = PerigeeHeight(axis, set.Eccentricity, EarthConstants.earthRadiusMiles);
        double apogee = ApogeeHeight(axis, set.Eccentricity, EarthConstants.earthRadiusMiles);
        // The period is in days: 0.0625 gives "90.00" minutes. Kilometres come from the unrounded
        // miles, so a perigee of 250.4 miles shows as "250" and "403".
        row[4] = Fixed(period * MinutesPerDay, 2);
        row[5] = Fixed(perigee, 0);
        row[6] = Fixed(perigee * KilometresPerMile, 0);
        row[7] = Fixed(apogee, 0);
        row[8] = Fixed(apogee * KilometresPerMile, 0);
    } catch (const Failure&) {
        for (size_t column = 4; column < row.size(); ++column)
            row[column] = Unknown;
    }
}

// An age that cannot be worked out costs only its own cell, not the row.
std::string AgeText(const ElementSet& set, std::string_view today) {
    try {
        return Fixed(AgeOfData(set.EpochYear, set.EpochDay, today), 2);
    } catch (const Failure&) {
        return Unknown;
    }
}

std::string Aligned(const ListingRow& row, const std::array<size_t, 9>& widths) {
    std::string line;
    for (size_t column = 0; column < row.size(); ++column) {
        if (column > 0)
            line += "  ";
        // The widths must be at least as large as the cells, or this unsigned subtraction wraps
        // round; AlignedListing sees to that by taking the maximum over the header and all rows.
        std::string blanks(widths[column] - row[column].size(), ' ');
        line += LeftAligned[column] ? row[column] + blanks : blanks + row[column];
    }
    line.resize(TrimEnd(line, Spaces).size());
    return line;
}

}  // namespace

ListingRow ListRow(const ElementSet& set, std::string_view today) {
    ListingRow row;
    row[0] = Trim(set.CatalogNumber, Spaces);
    row[1] = set.SatelliteName;
    row[2] = EpochUtcText(set.EpochYear, set.EpochDay).value_or(Unknown);
    row[3] = AgeText(set, today);
    FillOrbit(set, row);
    return row;
}

std::vector<std::string> AlignedListing(const std::vector<ListingRow>& rows) {
    return AlignedListing(rows, std::vector<bool>(rows.size(), false));
}

std::vector<std::string> AlignedListing(const std::vector<ListingRow>& rows,
                                        const std::vector<bool>& marked) {
    std::array<size_t, 9> widths{};
    for (size_t column = 0; column < widths.size(); ++column)
        widths[column] = std::string_view(Header[column]).size();
    for (const ListingRow& row : rows)
        for (size_t column = 0; column < widths.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    // The mark column appears only when some row needs it, so an unmarked table stays as narrow as
    // before.
    const bool anyMarked = std::find(marked.begin(), marked.end(), true) != marked.end();
    std::vector<std::string> lines;
    lines.reserve(rows.size() + 1);
    lines.push_back(Aligned(Header, widths) + (anyMarked ? MarkColumn : ""));
    for (size_t i = 0; i < rows.size(); ++i) {
        lines.push_back(Aligned(rows[i], widths));
        if (i < marked.size() && marked[i]) {
            // The header already ends with the mark column here, since a marked row exists. With a
            // header of 110 characters the row is padded to 107, and the mark fills the last
            // three.
            lines.back().resize(lines.front().size() - MarkColumnWidth, ' ');
            lines.back() += MarkColumn;
        }
    }
    return lines;
}

namespace {

// What the listing holds of each set taken, in the form asked for.
struct Listing {
    ListFormat format;
    std::vector<ListingRow> rows;
    std::vector<bool> marked;
    std::vector<SetRecord> records;

    void Add(const ElementSet& set, const FoundSet* lines, std::string_view today) {
        // Text fills rows and marked in step, one entry each per set; the other formats fill only
        // records.
        if (format == ListFormat::Text) {
            rows.push_back(ListRow(set, today));
            marked.push_back(CheckDigitsPass(lines) == false);
        } else {
            records.push_back(MakeSetRecord(set, lines, today));
        }
    }
    std::vector<std::string> Lines() const {
        switch (format) {
            case ListFormat::Csv:
                return CsvListing(records);
            case ListFormat::Json:
                return JsonListing(records);
            case ListFormat::Text:
                break;
        }
        return AlignedListing(rows, marked);
    }
};

int ListWork(Program& program, const CommandLine& commandLine, const ErrorStream& errors,
             CommandOutput& output) {
    LoadCommandSettings(program, commandLine.config);
    SetSelection selection(program, commandLine);
    CommandBulletin bulletin = OpenCommandBulletin(program, commandLine.bulletin);
    ChannelTable& channels = program.channels;
    OpenBulletinChannel(program, bulletin);
    // Taken once, so that all ages count to the same day even if the run passes midnight.
    const std::string today = program.host.clock.DateText();
    SetNotices notices(errors, commandLine.maxAge, today);
    // Every set is read before the first line is written: the columns fit the widest.
    Listing listing{commandLine.format, {}, {}, {}};
    BulletinSets sets(channels, program.run.Bulletin(), program.host.ends);
    sets.PassOverSetsWithout(selection.TextsToFind());
    // Counts the sets read, taken or not: a bulletin whose sets all fail the selection is not
    // reported as having none, and the text form then shows the header alone.
    int read = 0;
    try {
        while (const ElementSet* set = sets.Next()) {
            ++read;
            if (selection.Takes(*set)) {
                notices.Note(*set, sets.Lines());
                listing.Add(*set, sets.Lines(), today);
                // Once the selection is complete, the rest of the bulletin is left unread.
                if (selection.Complete())
                    break;
            }
            program.host.ends.Check();
        }
    } catch (const Failure& failure) {
        // Reported here as well as after the loop, so that a read that fails midway still tells
        // what was passed over.
        ReportPassedOver(sets, errors);
        throw WithDetail(failure, bulletin.name);
    }
    ReportPassedOver(sets, errors);
    if (read == 0)
        throw Failure::Worded(FailureKind::NoSets, NoSetsText, bulletin.name);
    // The bulletin is closed before the output is opened, and a failed read never gets as far as
    // opening it.
    program.run.bulletin.Close();
    OpenCommandOutput(program, "", bulletin, commandLine.config, output);
    for (const std::string& line : listing.Lines()) {
        channels.WriteLine(program.run.Output(), line);
        // Heard between lines, so that what was written ends with a whole line.
        program.host.ends.Check();
    }
    program.run.destination.Close();
    return RunEndStatus(selection, notices, bulletin.name, errors);
}

}  // namespace

int RunListCommand(Program& program, const CommandLine& commandLine, const ErrorStream& errors) {
    // Held outside ListWork because the guard needs it too, also when the work ends by a throw.
    CommandOutput output;
    return GuardedCommand(program, errors, output,
                          [&] { return ListWork(program, commandLine, errors, output); });
}

}  // namespace velmo
