#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "elements/bulletin_format.h"
#include "elements/element_lines.h"
#include "elements/element_set.h"
#include "elements/omm_reader.h"

namespace velmo::testing {

// A byte source over a text that gives at most `step` bytes a read, so records and
// tokens fall across reads.
inline ReadBytes TextBytes(std::string text, size_t step = 1 << 20) {
    auto shared = std::make_shared<std::pair<std::string, size_t>>(std::move(text), 0);
    return [shared, step](char* buffer, size_t capacity) {
        auto& [whole, at] = *shared;
        size_t count = std::min({capacity, step, whole.size() - at});
        std::memcpy(buffer, whole.data() + at, count);
        at += count;
        return count;
    };
}

// The same given as blocks of at most `step` bytes where the reader holds them: each
// block overwrites the one before in one buffer, as a file's reader reuses its block,
// so that a text still seen in a block read before shows other bytes.
inline ReadBlock TextBlocks(std::string text, size_t step = 1 << 20) {
    struct Blocks {
        std::string whole;
        size_t at = 0;
        std::string block;
    };
    auto blocks = std::make_shared<Blocks>();
    blocks->whole = std::move(text);
    blocks->block.reserve(std::min(step, blocks->whole.size()));
    return [blocks, step]() -> std::string_view {
        Blocks& b = *blocks;
        std::fill(b.block.begin(), b.block.end(), '#');
        const size_t count = std::min(step, b.whole.size() - b.at);
        b.block.assign(b.whole, b.at, count);
        b.at += count;
        return b.block;
    };
}

inline ReadBytes FileBytes(const std::filesystem::path& path) {
    std::shared_ptr<std::FILE> file(std::fopen(path.c_str(), "rb"), [](std::FILE* f) {
        if (f != nullptr)
            std::fclose(f);
    });
    return [file](char* buffer, size_t capacity) {
        return file ? std::fread(buffer, 1, capacity, file.get()) : size_t{0};
    };
}

inline std::vector<ElementSet> AllSets(BulletinFormat format, ReadBytes read) {
    OmmReader reader(format, std::move(read));
    std::vector<ElementSet> sets;
    ElementSet set;
    while (reader.NextSet(set))
        sets.push_back(set);
    return sets;
}

// The sets of a two-line file as the element-line rules cut them: a line 1 directly
// followed by a line 2 (trailing blanks dropped), the name from the line before.
inline std::vector<ElementSet> TwoLineSets(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        line.erase(line.find_last_not_of(" \r") + 1);
        lines.push_back(line);
    }
    std::vector<ElementSet> sets;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].starts_with("1 ") || !lines[i + 1].starts_with("2 "))
            continue;
        ElementSet set;
        CutLineOne(lines[i], set);
        CutLineTwo(lines[i + 1], set);
        if (i > 0 && !lines[i - 1].starts_with("1 ") && !lines[i - 1].starts_with("2 ")) {
            std::string name = lines[i - 1].substr(0, 24);
            name.erase(name.find_last_not_of(' ') + 1);
            set.SatelliteName = name;
        }
        sets.push_back(set);
        ++i;
    }
    return sets;
}

// Every field of a set with its name, for comparisons that say which field differs.
inline const std::vector<std::pair<std::string ElementSet::*, const char*>>& ElementSetFields() {
    static const std::vector<std::pair<std::string ElementSet::*, const char*>> fields = {
        {&ElementSet::SatelliteName, "SatelliteName"},
        {&ElementSet::CatalogNumber, "CatalogNumber"},
        {&ElementSet::LaunchYear, "LaunchYear"},
        {&ElementSet::LaunchNumber, "LaunchNumber"},
        {&ElementSet::LaunchPiece, "LaunchPiece"},
        {&ElementSet::EpochYear, "EpochYear"},
        {&ElementSet::EpochDay, "EpochDay"},
        {&ElementSet::MeanMotionFirstDerivative, "MeanMotionFirstDerivative"},
        {&ElementSet::MeanMotionSecondDerivative, "MeanMotionSecondDerivative"},
        {&ElementSet::BstarTerm, "BstarTerm"},
        {&ElementSet::EphemerisType, "EphemerisType"},
        {&ElementSet::Inclination, "Inclination"},
        {&ElementSet::RightAscension, "RightAscension"},
        {&ElementSet::Eccentricity, "Eccentricity"},
        {&ElementSet::ArgumentOfPerigee, "ArgumentOfPerigee"},
        {&ElementSet::MeanAnomaly, "MeanAnomaly"},
        {&ElementSet::MeanMotion, "MeanMotion"},
        {&ElementSet::RevolutionNumber, "RevolutionNumber"},
    };
    return fields;
}

// The fields in which two sets differ, as "Field: 'a' vs 'b'" lines; empty when equal.
inline std::string SetDifferences(const ElementSet& a, const ElementSet& b) {
    std::string differences;
    for (const auto& [field, name] : ElementSetFields()) {
        if (a.*field != b.*field)
            differences += std::string(name) + ": '" + a.*field + "' vs '" + b.*field + "'\n";
    }
    return differences;
}

}  // namespace velmo::testing
