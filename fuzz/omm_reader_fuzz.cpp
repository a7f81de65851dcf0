// Bulletins of any bytes through the OMM readers: the first byte picks the format and
// how many bytes each read gives. Reading ends or fails with Failure, never otherwise;
// every set's fields have their columns' widths; and the sets do not depend on how
// the bytes arrive.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/omm_reader.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "platform/failure.h"

using velmo::BulletinFormat;
using velmo::ElementSet;
using velmo::fuzzing::Require;

namespace {

constexpr size_t MaxInput = 16 * 1024;
constexpr BulletinFormat Formats[] = {BulletinFormat::OmmXml, BulletinFormat::OmmJson,
                                      BulletinFormat::OmmCsv, BulletinFormat::OmmKvn};

// The position sits behind a shared_ptr so that copies of the callable go on from one place. The
// text is only viewed, so its bytes must outlive the reader that pulls them.
velmo::ReadBytes BytesOf(std::string_view text, size_t step) {
    auto at = std::make_shared<size_t>(0);
    return [text, step, at](char* buffer, size_t capacity) {
        // The smallest of three limits wins: with 10 bytes of text, step 4 and a roomy buffer, the
        // calls give 4, 4, 2 and then 0 from there on.
        size_t count = std::min({capacity, step, text.size() - *at});
        std::memcpy(buffer, text.data() + *at, count);
        *at += count;
        return count;
    };
}

struct Reading {
    std::vector<ElementSet> sets;
    bool failed = false;
};

// Sets read before a failure stay in the result beside the flag, so the caller can still check and
// compare them. Only Failure is caught; another exception leaves the fuzz target and ends the run.
Reading Read(BulletinFormat format, std::string_view text, size_t step) {
    Reading reading;
    try {
        velmo::OmmReader reader(format, BytesOf(text, step));
        ElementSet set;
        while (reader.NextSet(set))
            reading.sets.push_back(set);
    } catch (const velmo::Failure&) {
        reading.failed = true;
    }
    return reading;
}

// The empty text is refused apart, because all_of holds for an empty range.
bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void CheckWidths(const ElementSet& set) {
    Require(AllDigits(set.CatalogNumber) && set.CatalogNumber.size() >= 5,
            "a catalog number has 5 digits or more");
    Require(
        set.LaunchYear.size() == 2 && set.LaunchNumber.size() == 3 && set.LaunchPiece.size() == 3,
        "the launch fields have 2, 3 and 3 characters");
    // The size test comes first in the chain, so index 3 is read only from a text of 11
    // characters.
    Require(set.EpochYear.size() == 2 && set.EpochDay.size() == 11 && set.EpochDay[3] == '.',
            "the epoch has 2 and 11 characters");
    Require(set.MeanMotionFirstDerivative.size() == 10 &&
                set.MeanMotionSecondDerivative.size() == 8 && set.BstarTerm.size() == 8,
            "the derivatives and BSTAR have 10, 8 and 8 characters");
    Require(set.EphemerisType.size() == 1, "the ephemeris type is one digit");
    for (const std::string* angle :
         {&set.Inclination, &set.RightAscension, &set.ArgumentOfPerigee, &set.MeanAnomaly})
        Require(angle->size() == 8, "an angle has 8 characters");
    Require(set.Eccentricity.size() == 8 && set.Eccentricity[0] == '.',
            "the eccentricity is a point and 7 digits");
    Require(set.MeanMotion.size() == 11 && set.RevolutionNumber.size() == 5,
            "mean motion and revolution have 11 and 5 characters");
    Require(set.SatelliteName.size() <= 24, "a name has at most 24 characters");
}

bool SameSets(const std::vector<ElementSet>& a, const std::vector<ElementSet>& b) {
    auto same = [](const ElementSet& x, const ElementSet& y) {
        return x.CatalogNumber == y.CatalogNumber && x.EpochDay == y.EpochDay &&
               x.SatelliteName == y.SatelliteName && x.MeanMotion == y.MeanMotion &&
               x.BstarTerm == y.BstarTerm && x.LaunchPiece == y.LaunchPiece;
    };
    // The four-iterator form also compares lengths, so a reading that lost or gained a set at the
    // end counts as different.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInput)
        return 0;
    velmo::fuzzing::FuzzBytes bytes(data, size);
    uint8_t choice = bytes.Byte();
    BulletinFormat format = Formats[choice % 4];
    // Byte 46 picks format 46 % 4 = 2, the CSV one, and step 1 + 11 % 16 = 12. The added 1 keeps
    // the step in 1 to 16, since a step of 0 would never hand over a byte.
    size_t step = 1 + choice / 4 % 16;
    std::string_view text = bytes.Rest();

    // One more than the text's size never limits a read, and stays above 0 for an empty text; the
    // reader's own buffer alone sets the portions.
    Reading whole = Read(format, text, text.size() + 1);
    for (const ElementSet& set : whole.sets)
        CheckWidths(set);
    Require(!whole.failed || format == BulletinFormat::OmmXml || format == BulletinFormat::OmmJson,
            "only XML and JSON files fail");
    Reading stepped = Read(format, text, step);
    Require(stepped.failed == whole.failed, "a file fails however its bytes arrive");
    // For an XML file that fails, only the failure itself must match, not the sets read before it;
    // JSON must give equal sets even then.
    if (!whole.failed || format == BulletinFormat::OmmJson)
        Require(SameSets(stepped.sets, whole.sets), "the sets do not depend on the reads");
    return 0;
}
