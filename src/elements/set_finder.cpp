#include "elements/set_finder.h"

#include <utility>

#include "elements/set_lines.h"

namespace velmo {

std::optional<FoundSet> SetFinder::Take(std::string_view line) {
    std::optional<FoundSet> waiting = std::exchange(pending_, std::nullopt);
    std::optional<FoundSet> found;
    if (waiting && IsElementLineTwo(line)) {
        waiting->lineTwo = line;
        found = std::move(waiting);
    } else if (IsElementLineOne(line)) {
        pending_ = FoundSet{previousIsName_ ? NameOfNameLine(previous_) : std::string(),
                            std::string(line), std::string()};
    }
    // Line 2 of a set is never the name line of the next one.
    previousIsName_ = !found && !BeginsElementLine(line);
    if (previousIsName_)
        previous_ = line;
    return found;
}

}  // namespace velmo
