/*
 * Matches the text against the number grammar in one pass from left to right, every step moving
 * the same position on.
 */
#include "elements/json_number.h"

#include <cstddef>

#include "platform/text_rules.h"

namespace velmo {

bool IsJsonNumber(std::string_view text) {
    size_t at = 0;
    auto digits = [&] {
        size_t start = at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        return at > start;
    };
    if (at < text.size() && text[at] == '-')
        ++at;
    // A leading zero is the whole integer part: "012" stops at the 1 and fails the end test, as
    // "1.5x" does at the x.
    if (at < text.size() && text[at] == '0')
        ++at;
    else if (!digits())
        return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits())
            return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!digits())
            return false;
    }
    return at == text.size();
}

}  // namespace velmo
