#include "elements/bulletin_sets.h"

#include <string>
#include <string_view>
#include <utility>

#include "console/channel_table.h"
#include "elements/element_lines.h"
#include "platform/failure.h"

namespace velmo {

namespace {

// The next line's text, or nothing at the end. A last line of blanks alone, with
// no line end after it, is the end too: the reader finds no text in it.
std::optional<std::string> NextLine(ChannelTable& channels, int channel) {
    if (channels.AtEndOfData(channel))
        return std::nullopt;
    try {
        return channels.ReadTextField(channel);
    } catch (const Failure& failure) {
        if (std::string_view(failure.what()) == FailureText::InputPastEnd)
            return std::nullopt;
        throw;
    }
}

}  // namespace

std::optional<ElementSet> BulletinSets::Next() {
    if (!format_) {
        format_ = DetectBulletinFormat(channels_.PeekBytes(channel_));
        if (*format_ != BulletinFormat::TwoLine)
            omm_.emplace(*format_, [this](char* buffer, size_t capacity) {
                return channels_.ReadBytes(channel_, buffer, capacity);
            });
    }
    if (omm_)
        return omm_->NextSet();
    return NextOfTwoLines();
}

std::optional<ElementSet> BulletinSets::NextOfTwoLines() {
    while (std::optional<std::string> line = NextLine(channels_, channel_))
        if (std::optional<FoundSet> found = finder_.Take(std::move(*line)))
            return CutSet(*found);
    return std::nullopt;
}

ElementSet CutSet(const FoundSet& found) {
    ElementSet set;
    CutLineOne(found.lineOne, set);
    CutLineTwo(found.lineTwo, set);
    set.SatelliteName = found.name;
    return set;
}

}  // namespace velmo
