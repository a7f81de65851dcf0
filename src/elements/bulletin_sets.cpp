#include "elements/bulletin_sets.h"

#include <string>
#include <string_view>
#include <utility>

#include "channels/channel_table.h"
#include "channels/input_reader.h"
#include "elements/element_lines.h"
#include "platform/caseless_search.h"

namespace velmo {

namespace {

// How many line ends before the first text are looked at for the end of a line 2: in
// a bulletin of sets, one of every three lines.
constexpr int LinesLookedBack = 4;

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
            omm_.emplace(*format_, ReadBlock([this] {
                const std::string_view block = channels_.PeekBytes(channel_);
                channels_.PassOver(channel_, block.size());
                return block;
            }),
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
    if (texts_ != nullptr && handedOut_ && finder_.HoldsNothing())
        PassOverUnnamedSets();
    while (std::optional<std::string_view> line = NextLine(channels_, channel_)) {
        if (const FoundSet* found = finder_.Take(*line)) {
            lines_ = found;
            handedOut_ = true;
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

CaselessSearch SearchOfNames(const std::vector<std::string>& texts) {
    return CaselessSearch(texts, InputReader::FieldBreakingBytes);
}

// No set of the plain bytes ahead before the first place a text begins can be taken or
// offered as like a wanted name: every set's name is bytes of its name line. They are
// passed over up to the end of the last line 2 before that place, after which the
// finder holds nothing, as it does now, and the reader stands at a field's start.
void BulletinSets::PassOverUnnamedSets() {
    const std::string_view ahead = channels_.PeekBytes(channel_);
    const std::string_view before = ahead.substr(0, texts_->FindFirst(ahead));
    size_t end = before.size();
    for (int line = 0; line < LinesLookedBack && end > 0; ++line) {
        const size_t lineEnd = before.rfind('\n', end - 1);
        if (lineEnd == std::string_view::npos)
            return;
        const std::optional<std::string_view> last = InputReader::LastFieldOfLine(before, lineEnd);
        if (last && SetFinder::LeavesNothing(*last)) {
            channels_.PassOver(channel_, lineEnd + 1);
            return;
        }
        end = lineEnd;
    }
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
