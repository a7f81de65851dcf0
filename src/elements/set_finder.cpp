#include "elements/set_finder.h"

#include "elements/set_lines.h"

namespace velmo {

const FoundSet* SetFinder::Take(std::string_view line) {
    const bool waiting = pending_;
    pending_ = false;
    // Line 2 of a set is never the name line of the next one, and element lines
    // are none either.
    const bool mayBeName = !BeginsElementLine(line);
    const FoundSet* found = nullptr;
    if (waiting && IsElementLineTwo(line)) {
        set_.lineTwo.assign(line);
        found = &set_;
    } else if (IsElementLineOne(line)) {
        if (previousIsName_)
            set_.name.assign(NameInNameLine(previous_));
        else
            set_.name.clear();
        set_.lineOne.assign(line);
        pending_ = true;
    } else if (mayBeName) {
        previous_.assign(line);
    }
    previousIsName_ = mayBeName;
    return found;
}

bool SetFinder::LeavesNothing(std::string_view line) {
    return BeginsElementLine(line) && !IsElementLineOne(line);
}

}  // namespace velmo
