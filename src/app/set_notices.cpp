/*
 * Words the warnings about sets being written and turns them into the run's exit status. Note is
 * called for each set and remembers in stale_ whether one was too old; RunEndStatus reads that
 * once the sets are done. Warnings do not stop the run.
 */
#include "app/set_notices.h"

#include <cstdio>

#include "app/exit_status.h"
#include "app/set_record.h"
#include "app/set_selection.h"
#include "elements/check_digit.h"
#include "elements/set_finder.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

std::string DaysText(double days) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", days);
    return text;
}

// %g drops needless zeros, so a limit of 30 reads "30" and 2.5 reads "2.5".
std::string LimitText(double days) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", days);
    return text;
}

}  // namespace

std::string NoticeName(const ElementSet& set) {
    if (!set.SatelliteName.empty())
        return set.SatelliteName;
    // A catalog number of spaces alone counts as missing and gets the fixed wording.
    const std::string_view number = Trim(set.CatalogNumber, Spaces);
    return number.empty() ? std::string("a set without a name") : std::string(number);
}

// Checks both lines even when the first fails, and joins the faults with "; " into one notice.
std::optional<std::string> CheckDigitNotice(const ElementSet& set, const FoundSet& lines) {
    std::string faults;
    int number = 1;
    for (const std::string* line : {&lines.lineOne, &lines.lineTwo}) {
        LineCheck check = CheckElementLine(*line);
        if (!check.Passes())
            faults += (faults.empty() ? "" : "; ") + CheckFaultText(number, check);
        ++number;
    }
    if (faults.empty())
        return std::nullopt;
    return NoticeName(set) + ": " + faults;
}

void SetNotices::Note(const ElementSet& set, const FoundSet* lines) {
    if (lines != nullptr)
        if (std::optional<std::string> notice = CheckDigitNotice(set, *lines))
            errors_.Message(*notice);
    if (!maxAge_)
        return;
    // The age compared is the rounded one the notice prints: with a limit of 30, 30.04 days counts
    // as 30.0 and passes. An age that cannot be computed never makes a set stale.
    std::optional<double> age = ShownAgeOfData(set, today_);
    if (age && *age > *maxAge_) {
        stale_ = true;
        errors_.Message(NoticeName(set) + ": data " + DaysText(*age) + " days old, more than " +
                        LimitText(*maxAge_));
    }
}

// A name not found outranks stale data, so a run with both answers NotFound.
int RunEndStatus(const SetSelection& selection, const SetNotices& notices,
                 const std::string& bulletin, const ErrorStream& errors) {
    const std::vector<std::string> notFound = selection.NotFoundLines(bulletin);
    for (const std::string& line : notFound)
        errors.Message(line);
    if (!notFound.empty())
        return ExitStatus::NotFound;
    return notices.AnyStale() ? ExitStatus::Stale : ExitStatus::Done;
}

}  // namespace velmo
