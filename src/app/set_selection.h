#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "elements/element_set.h"
#include "elements/wanted_search.h"
#include "platform/caseless_search.h"

namespace velmo {

struct Program;

// Names of the bulletin like a name that was not found: those that begin with it,
// else those that hold it, case ignored, each once, in bulletin order.
struct Suggestions {
    std::vector<std::string> beginning;
    std::vector<std::string> holding;

    void Consider(const std::string& wanted, const std::string& name, const std::string& upper);
    const std::vector<std::string>& Best() const;
    // Whether no name could change Best: as many names begin with the text as are told.
    bool Settled() const;
};

// Which sets of a bulletin a run without a terminal writes: every set; or the first
// set each name given (or selected) names, matched as the menus' "O" matches, and
// every set whose name holds a --find text, case ignored, or whose catalog number is
// its number.
class SetSelection {
  public:
    // Throws Failure for --selected when the configuration selects no name.
    SetSelection(const Program& program, const CommandLine& commandLine);

    bool All() const { return names_.empty() && finds_.empty(); }
    // Whether the set is written, in bulletin order; each name gets its first set.
    // Notes the set's name for the names still not found.
    bool Takes(const ElementSet& set);
    // Whether no set after this one can be taken: every name has found its set and
    // no --find text looks for more.
    bool Complete() const;
    // One line for each name and --find text that took no set, for standard error:
    // "ISS not found in stations.txt; did you mean: ISS (ZARYA), ISS (NAUKA)".
    std::vector<std::string> NotFoundLines(const std::string& bulletin) const;
    // The texts of the names not yet found and of the --find texts, for a reading that
    // passes over the sets whose names hold none (see BulletinSets); nullptr for every
    // set, or where a text is also a catalog number, which a set may match without its
    // name holding the text.
    const CaselessSearch* TextsToFind() const { return textsInNames_ ? &texts_ : nullptr; }

  private:
    struct Name {
        std::string typed;  // for the messages
        std::string text;   // as matched
        Suggestions suggestions;
    };
    struct Find {
        std::string typed;
        std::string upper;
        std::optional<long> number;
        bool found = false;
    };
    // A name not yet found whose suggestions may still change, packed for the test
    // every set's name goes through.
    struct Pending {
        uint64_t bits;  // a bit for each byte the text holds (its value modulo 64)
        size_t length;  // of the text
        size_t name;    // in names_
    };
    void MakeTextsToFind();
    void DropFoundTexts();

    std::vector<Name> names_;
    std::vector<Pending> pending_;
    WantedSearch search_;  // the names' texts, made ready once
    std::vector<Find> finds_;
    std::string upperName_;  // the name of the set looked at, upper-cased
    CaselessSearch texts_;
    std::vector<bool> textDropped_;  // whether a found name's text has left texts_
    bool textsInNames_ = false;      // whether every set a text takes holds it in its name
};

// Whether a set's name holds the text or its catalog number is the text's number;
// `upper` is the text upper-cased, `upperName` the set's name upper-cased.
bool FindMatches(const std::string& upper, std::optional<long> number, const ElementSet& set,
                 std::string_view upperName);

}  // namespace velmo
