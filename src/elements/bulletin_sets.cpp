#include "elements/bulletin_sets.h"

#include <string>
#include <string_view>
#include <utility>

#include "channels/channel_table.h"
#include "elements/element_lines.h"

namespace velmo {

namespace {

// The next line's text, or nothing at the end. A last line of blanks alone, with
// no line end after it, is the end too: the reader finds no text in it.
std::optional<std::string_view> NextLine(ChannelTable& channels, int channel) {
    return channels.NextTextFieldView(channel);
}

}  // namespace

const ElementSet* BulletinSets::Next(SetParts parts) {
    if (!format_) {
        format_ = DetectBulletinFormat(channels_.PeekBytes(channel_));
        if (*format_ != BulletinFormat::TwoLine)
            omm_.emplace(
                *format_,
                [this](char* buffer, size_t capacity) {
                    return channels_.ReadBytes(channel_, buffer, capacity);
                },
                channels_.FileSize(channel_), &ends_);
    }
    if (!omm_)
        return NextOfTwoLines(parts);
    if (!omm_->NextSet(set_))
        return nullptr;
    return &set_;
}

PassedOverRecords BulletinSets::PassedOver() const {
    return omm_ ? omm_->PassedOver() : PassedOverRecords{};
}

const ElementSet* BulletinSets::NextOfTwoLines(SetParts parts) {
    found_ = nullptr;
    lines_ = nullptr;
    while (std::optional<std::string_view> line = NextLine(channels_, channel_)) {
        if (const FoundSet* found = finder_.Take(*line)) {
            lines_ = found;
            if (parts == SetParts::Whole) {
                CutSet(*found, set_);
            } else {
                set_.SatelliteName = found->name;
                CutCatalogNumber(found->lineOne, set_);
                found_ = found;
            }
            return &set_;
        }
    }
    return nullptr;
}

const ElementSet& BulletinSets::Whole() {
    if (found_ != nullptr)
        CutSet(*found_, set_);
    found_ = nullptr;
    return set_;
}

void CutSet(const FoundSet& found, ElementSet& set) {
    CutLineOne(found.lineOne, set);
    CutLineTwo(found.lineTwo, set);
    set.SatelliteName = found.name;
}

}  // namespace velmo
