#pragma once

#include "elements/element_set.h"
#include "elements/omm_record.h"

namespace velmo {

// Makes every field of `set` the text the two-line form of the record's set shows in
// its columns. OBJECT_NAME and OBJECT_ID may be missing (an empty name; blank launch
// fields); every other field is required. False, with `set` partly made, for a record
// that lacks one or holds a value that is no number of its field's form.
bool ElementSetFromOmm(const OmmRecord& record, ElementSet& set);
bool ElementSetFromOmm(const OmmFieldTexts& texts, ElementSet& set);

}  // namespace velmo
