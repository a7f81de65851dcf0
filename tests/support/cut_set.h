#pragma once

#include "elements/bulletin_sets.h"
#include "elements/set_finder.h"

namespace velmo::testing {

// The set the found lines give, cut as the runs cut it.
inline ElementSet Cut(const FoundSet& found) {
    ElementSet set;
    CutSet(found, set);
    return set;
}

}  // namespace velmo::testing
