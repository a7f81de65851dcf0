#include "elements/set_finder.h"

#include <utility>

#include "elements/set_lines.h"

namespace velmo {

std::optional<FoundSet> SetFinder::Take(std::string line) {
    std::optional<FoundSet> waiting = std::exchange(pending_, std::nullopt);
    // Line 2 of a set is never the name line of the next one, and element lines
    // are none either.
    bool mayBeName = !BeginsElementLine(line);
    std::optional<FoundSet> found;
    if (waiting && IsElementLineTwo(line)) {
        waiting->lineTwo = std::move(line);
        found = std::move(waiting);
    } else if (IsElementLineOne(line)) {
        pending_ = FoundSet{previousIsName_ ? NameOfNameLine(previous_) : std::string(),
                            std::move(line), std::string()};
    } else if (mayBeName) {
        previous_ = std::move(line);
    }
    previousIsName_ = mayBeName;
    return found;
}

}  // namespace velmo
