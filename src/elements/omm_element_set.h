#pragma once

#include <optional>

#include "elements/element_set.h"
#include "elements/omm_record.h"

namespace velmo {

// The element set of one OMM record, every field text as the two-line form of the
// same set shows it in its columns. OBJECT_NAME and OBJECT_ID may be missing (an
// empty name; blank launch fields); every other field is required. nullopt for a
// record that lacks one or holds a value that is no number of its field's form.
std::optional<ElementSet> ElementSetFromOmm(const OmmRecord& record);

}  // namespace velmo
