#pragma once

#include <optional>
#include <string>

#include "app/error_stream.h"
#include "elements/element_set.h"

namespace velmo {

struct FoundSet;

// What a run without a terminal tells on standard error about each set it writes,
// the set still being written: element lines whose check digit is wrong
// ("velmo: ISS (ZARYA): line 2 check digit 7, computed 4"), and, with --max-age, a
// set whose data is older than that ("velmo: ISS (ZARYA): data 40.5 days old, more
// than 30").
class SetNotices {
  public:
    // `today` as "MM-DD-YYYY".
    SetNotices(const ErrorStream& errors, std::optional<double> maxAge, std::string today)
        : errors_(errors), maxAge_(maxAge), today_(std::move(today)) {}

    // The set, with its bulletin lines when it came from two-line text.
    void Note(const ElementSet& set, const FoundSet* lines);
    // Whether any set noted was older than the age allowed.
    bool AnyStale() const { return stale_; }

  private:
    const ErrorStream& errors_;
    std::optional<double> maxAge_;
    std::string today_;
    bool stale_ = false;
};

// How a set is named in a notice: its name, or its catalog number without a name.
std::string NoticeName(const ElementSet& set);

// The notice of a set whose lines fail their check; nothing when both pass.
std::optional<std::string> CheckDigitNotice(const ElementSet& set, const FoundSet& lines);

class SetSelection;

// At the end of a run that ended well: tells each name and --find text that took no
// set, and answers the exit status: NotFound when there was one, else Stale when a
// set was older than --max-age, else Done.
int RunEndStatus(const SetSelection& selection, const SetNotices& notices,
                 const std::string& bulletin, const ErrorStream& errors);

}  // namespace velmo
