#include "app/set_selection.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/program.h"
#include "elements/bulletin_sets.h"
#include "elements/catalog_number.h"
#include "platform/failure.h"
#include "platform/text_rules.h"
#include "screen/program_constants.h"

namespace velmo {

namespace {

// How many names of the bulletin a name not found is offered.
constexpr size_t MostSuggestions = 5;

void AddSuggestion(std::vector<std::string>& names, const std::string& name) {
    if (names.size() < MostSuggestions &&
        std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// A byte as one of 64 bits (its value modulo 64): a text that holds another holds
// every bit of its bytes, so most names are passed over by one test.
constexpr uint64_t ByteBit(char c) {
    return uint64_t{1} << (static_cast<unsigned char>(c) & 63);
}

// The bit of every byte once upper-cased, looked up: a set's name is upper-cased only
// when a name still looking may be held in it, which few are.
constexpr std::array<uint64_t, 256> UpperByteBits = [] {
    std::array<uint64_t, 256> bits{};
    for (size_t byte = 0; byte < bits.size(); ++byte)
        bits[byte] = ByteBit(UpperCaseLetter(static_cast<char>(byte)));
    return bits;
}();

uint64_t UpperCaseBits(std::string_view text) {
    uint64_t bits = 0;
    for (char c : text)
        bits |= UpperByteBits[static_cast<unsigned char>(c)];
    return bits;
}

}  // namespace

void Suggestions::Consider(const std::string& wanted, const std::string& name,
                           const std::string& upper) {
    if (upper.starts_with(wanted))
        AddSuggestion(beginning, name);
    else if (upper.find(wanted) != std::string::npos)
        AddSuggestion(holding, name);
}

const std::vector<std::string>& Suggestions::Best() const {
    return beginning.empty() ? holding : beginning;
}

bool Suggestions::Settled() const {
    return beginning.size() >= MostSuggestions;
}

bool FindMatches(const std::string& upper, std::optional<long> number, const ElementSet& set,
                 std::string_view upperName) {
    if (number && CatalogNumberValue(set.CatalogNumber) == number)
        return true;
    return upperName.find(upper) != std::string_view::npos;
}

SetSelection::SetSelection(const Program& program, const CommandLine& commandLine) {
    if (commandLine.selected) {
        const SelectedNames& selected = program.settings.Names;
        if (selected.count <= 0)
            throw Failure::Worded(FailureKind::NothingSelected,
                                  "no names are selected in " + (commandLine.config.empty()
                                                                     ? std::string(ConfigFileName)
                                                                     : commandLine.config));
        for (int slot = 1; slot <= selected.count; ++slot)
            names_.push_back({selected.Slot(slot), selected.Slot(slot), {}});
    } else {
        // Typed names are upper-cased as the menu's "O" upper-cases its answer.
        for (const std::string& name : commandLine.names)
            names_.push_back({name, UpperCase(name), {}});
    }
    std::vector<std::string> texts;
    for (size_t i = 0; i < names_.size(); ++i) {
        const std::string& text = names_[i].text;
        texts.push_back(text);
        uint64_t bits = 0;
        for (char c : text)
            bits |= ByteBit(c);
        pending_.push_back({bits, text.size(), i});
    }
    search_ = WantedSearch(texts);
    for (const std::string& text : commandLine.finds)
        finds_.push_back({text, UpperCase(text), WantedCatalogNumber(text)});
    textsInNames_ = !All() && std::none_of(names_.begin(), names_.end(), [](const Name& name) {
        return WantedCatalogNumber(name.text).has_value();
    }) && std::none_of(finds_.begin(), finds_.end(), [](const Find& find) {
        return find.number.has_value();
    });
    MakeTextsToFind();
}

// A name found is offered nothing more; a --find text looks on to the end. The empty
// name stays, as it is held by every name it could be offered.
void SetSelection::MakeTextsToFind() {
    std::vector<std::string> texts;
    for (size_t i = 0; i < names_.size(); ++i)
        if (!search_.Found(i))
            texts.push_back(names_[i].text);
    for (const Find& find : finds_)
        texts.push_back(find.upper);
    texts_ = SearchOfNames(texts);
    textDropped_.assign(names_.size(), false);
}

// The texts of the names found since are let go of, each once, unless a name still
// looking or a --find text is the same text (case ignored, as the search holds it).
void SetSelection::DropFoundTexts() {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (textDropped_[i] || !search_.Found(i))
            continue;
        textDropped_[i] = true;
        const std::string& text = names_[i].text;
        const bool stillLooked = std::any_of(finds_.begin(), finds_.end(), [&](const Find& find) {
            return EqualIgnoringCase(find.upper, text);
        });
        bool stillWanted = false;
        for (size_t j = 0; j < names_.size() && !stillWanted; ++j)
            stillWanted = !search_.Found(j) && EqualIgnoringCase(names_[j].text, text);
        if (!stillLooked && !stillWanted)
            texts_.Drop(text);
    }
}

bool SetSelection::Takes(const ElementSet& set) {
    if (All())
        return true;
    bool taken = search_.MarkMatches(set);
    // A name that has found its set is offered nothing more.
    if (taken) {
        std::erase_if(pending_, [&](const Pending& name) { return search_.Found(name.name); });
        DropFoundTexts();
    }
    if (pending_.empty() && finds_.empty())
        return taken;
    // A name is offered only where it holds the text, so one that is shorter, or lacks
    // one of its bytes, is passed over without a search; the set's name is upper-cased,
    // into room kept from set to set, only for one that passes, or for a --find.
    const std::string& name = set.SatelliteName;
    const uint64_t nameBits = UpperCaseBits(name);
    bool upper = false;
    const auto upperName = [&]() -> const std::string& {
        if (!upper) {
            upperName_.resize(name.size());
            for (size_t i = 0; i < name.size(); ++i)
                upperName_[i] = UpperCaseLetter(name[i]);
            upper = true;
        }
        return upperName_;
    };
    bool settled = false;
    for (const Pending& pending : pending_) {
        if (pending.length > name.size() || (pending.bits & ~nameBits) != 0)
            continue;
        Suggestions& suggestions = names_[pending.name].suggestions;
        suggestions.Consider(names_[pending.name].text, name, upperName());
        settled = settled || suggestions.Settled();
    }
    if (settled)
        std::erase_if(pending_, [&](const Pending& pending) {
            return names_[pending.name].suggestions.Settled();
        });
    for (Find& find : finds_) {
        if (FindMatches(find.upper, find.number, set, upperName())) {
            find.found = true;
            taken = true;
        }
    }
    return taken;
}

bool SetSelection::Complete() const {
    if (All() || !finds_.empty())
        return false;
    return search_.EveryNameFound();
}

std::vector<std::string> SetSelection::NotFoundLines(const std::string& bulletin) const {
    std::vector<std::string> lines;
    for (size_t i = 0; i < names_.size(); ++i) {
        if (search_.Found(i))
            continue;
        const Name& name = names_[i];
        std::string line = name.typed + " not found in " + bulletin;
        const std::vector<std::string>& like = name.suggestions.Best();
        for (size_t j = 0; j < like.size(); ++j)
            line += (j == 0 ? "; did you mean: " : ", ") + like[j];
        lines.push_back(std::move(line));
    }
    for (const Find& find : finds_)
        if (!find.found)
            lines.push_back(find.typed + " not found in " + bulletin);
    return lines;
}

}  // namespace velmo
