#include "elements/wanted_search.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "elements/bulletin_sets.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

constexpr size_t NumberSlot(long number) {
    return static_cast<size_t>(static_cast<unsigned long>(number) & 4095U);
}

}  // namespace

size_t TextSieve::Slot(std::string_view text) {
    uint64_t mixed = text.size();
    if (!text.empty())
        for (char c : {text.front(), text[text.size() / 2], text.back()})
            mixed = mixed * 257 + static_cast<unsigned char>(UpperCaseLetter(c));
    // The top bits of a multiplication by an odd constant spread close keys apart.
    return static_cast<size_t>((mixed * 0x9E3779B97F4A7C15ULL) >> (64 - SlotBits));
}

WantedSearch::WantedSearch() : texts_(SearchOfNames({})) {}

WantedSearch::WantedSearch(const std::vector<std::string>& names)
    : found_(names.size(), false), left_(names.size()) {
    wanted_.reserve(names.size());
    for (const std::string& name : names) {
        const WantedText& wanted = wanted_.emplace_back(name);
        if (wanted.Text().empty())
            continue;  // names no set
        (wanted.ComparesShortName() ? shortNames_ : wholeNames_).Add(wanted.Text());
        if (std::optional<long> number = wanted.Number()) {
            anyNumber_ = true;
            numbers_.set(NumberSlot(*number));
        }
    }
    // The empty text names no set, so it is not looked for.
    std::vector<std::string> texts;
    for (const WantedText& wanted : wanted_)
        if (!wanted.Text().empty())
            texts.emplace_back(wanted.Text());
    texts_ = SearchOfNames(texts);
}

bool WantedSearch::MayBeNamed(const WantedKey& key) const {
    return shortNames_.MayHold(key.shortName) || wholeNames_.MayHold(key.name) ||
           (key.number && numbers_.test(NumberSlot(*key.number)));
}

bool WantedSearch::MarkMatches(const ElementSet& set) {
    if (left_ == 0)
        return false;
    // The set's short name and catalog number are worked out once, not once a name.
    const WantedKey key = KeyOfSet(set, anyNumber_);
    if (!MayBeNamed(key))
        return false;
    bool matched = false;
    for (size_t i = 0; i < wanted_.size(); ++i) {
        if (!found_[i] && wanted_[i].Matches(key)) {
            --left_;
            found_[i] = true;
            matched = true;
            // Names of the same text, whatever its case, are found by the same set.
            texts_.Drop(wanted_[i].Text());
        }
    }
    return matched;
}

size_t WantedSearch::FoundCount() const {
    return static_cast<size_t>(std::count(found_.begin(), found_.end(), true));
}

}  // namespace velmo
