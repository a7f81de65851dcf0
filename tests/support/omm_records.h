#pragma once

#include <cstddef>

#include "elements/omm_record.h"

namespace velmo::testing {

// A reader's next record copied out of it, for a test that keeps records past the
// reader's next read. False at the end of the file.
template <typename Reader>
bool NextRecordCopy(Reader& reader, OmmRecord& record) {
    OmmFieldTexts texts;
    if (!reader.NextRecord(texts))
        return false;
    for (size_t i = 0; i < OmmFieldCount; ++i)
        record.Values[i].assign(texts[i]);
    return true;
}

}  // namespace velmo::testing
