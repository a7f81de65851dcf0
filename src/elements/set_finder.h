#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// One set as it stands in a bulletin: its name (empty without a name line) and the
// texts of its two element lines.
struct FoundSet {
    std::string name;
    std::string lineOne;
    std::string lineTwo;
};

// Finds the sets among a bulletin's lines, given one at a time in bulletin order.
// A set is an element line 1 directly followed by an element line 2; its name line
// is the line directly before line 1, unless that is line 2 of the set before or
// itself begins like an element line. Every other line (headers, key templates,
// comments, blank lines, broken sets) is passed over.
class SetFinder {
  public:
    // The set that this line completes, if it does; it stays valid until the next
    // line is taken. The finder keeps its texts in buffers of its own, so reading a
    // bulletin copies each line once and allocates next to nothing.
    const FoundSet* Take(std::string_view line);
    // Whether no line taken so far bears on the sets of the lines to come: the last
    // line was no name line and no line 1 waiting for its line 2.
    bool HoldsNothing() const { return !previousIsName_ && !pending_; }
    // Whether taking this line leaves the finder holding nothing, whatever came before.
    static bool LeavesNothing(std::string_view line);

  private:
    // The line before, and whether it may be a name line.
    std::string previous_;
    bool previousIsName_ = false;
    // A line 1 waiting for its line 2, with its name; then the set it completed.
    FoundSet set_;
    bool pending_ = false;
};

}  // namespace velmo
