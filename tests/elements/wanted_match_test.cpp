/*
 * Checks whether a text typed by the user picks out a given element set. The text can match by
 * catalog number or by name, and either is enough. Letter case is ignored, and the length of the
 * text decides how the name is compared.
 */
#include "elements/wanted_match.h"

#include <gtest/gtest.h>

namespace velmo {
namespace {

struct MatchCase {
    const char* wanted;
    const char* name;
    const char* catalog;
    bool matches;
};

class WantedTextTest : public ::testing::TestWithParam<MatchCase> {};

// Only the name and the catalog number are filled in, so the expected answers rest on these two
// fields.
TEST_P(WantedTextTest, ByCatalogNumberShortNameOrWholeName) {
    ElementSet set;
    set.SatelliteName = GetParam().name;
    set.CatalogNumber = GetParam().catalog;
    EXPECT_EQ(WantedText(GetParam().wanted).Matches(set), GetParam().matches)
        << "[" << GetParam().wanted << "] against [" << GetParam().name << "] ["
        << GetParam().catalog << "]";
}

// At eleven characters the rule changes. "STARLINK-34" has eleven and equals the first eleven of
// "STARLINK-34713", while "STARLINK-347" has twelve, is held against the whole name and fails. A
// shorter text must equal that eleven-character start in full, so "ABCDEFGHIJ" misses "ABCDEFGHIJ
// KL" until a trailing blank makes it eleven. In catalog numbers a leading letter stands for two
// digits, T for 27, so "270042" finds "T0042".
INSTANTIATE_TEST_SUITE_P(
    Cases, WantedTextTest,
    ::testing::Values(
        // Catalog numbers, whatever the name.
        MatchCase{"25544", "ISS (ZARYA)", "25544", true},
        MatchCase{"025544", "ISS (ZARYA)", "25544", true},
        MatchCase{"000025544", "", "25544", true},
        MatchCase{"25545", "ISS (ZARYA)", "25544", false},
        MatchCase{"5", "VANGUARD 1", "    5", true}, MatchCase{"5", "VANGUARD 1", "00005", true},
        MatchCase{"00005", "", "    5", true}, MatchCase{"T0042", "", "T0042", true},
        MatchCase{"t0042", "", "T0042", true}, MatchCase{"270042", "", "T0042", true},
        MatchCase{"T0042", "", "27004", false},
        // Digits are a name too.
        MatchCase{"2018", "2018", "99999", true},
        // Up to eleven characters: the start of the name.
        MatchCase{"ISS (ZARYA)", "ISS (ZARYA)", "25544", true},
        MatchCase{"STARLINK-34", "STARLINK-34713", "60001", true},
        MatchCase{"ISS", "ISS (ZARYA)", "25544", false}, MatchCase{"ISS", "ISS", "25544", true},
        MatchCase{"ISS", "  iss", "25544", true},
        MatchCase{"SAMPLESAT E", "samplesat extra", "15427", true},
        MatchCase{"ABCDEFGHIJ", "ABCDEFGHIJ KL", "15427", false},
        MatchCase{"ABCDEFGHIJ ", "ABCDEFGHIJ KL", "15427", true},
        MatchCase{"iss (zarya)", "ISS (ZARYA)", "25544", true},
        // Twelve characters and more: the whole name.
        MatchCase{"STARLINK-347", "STARLINK-34713", "60001", false},
        MatchCase{"STARLINK-34713", "STARLINK-34713", "60001", true},
        MatchCase{"starlink-34713", "STARLINK-34713", "60001", true},
        MatchCase{"STARLINK-34713", "Starlink-34713", "60001", true},
        MatchCase{"STARLINK-34713", "STARLINK-347130", "60001", false},
        MatchCase{"12345678901", "12345678901", "99999", true},
        MatchCase{"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX", "1", true},
        // The empty text names no set, not even one without a name.
        MatchCase{"", "", "12345", false}));

}  // namespace
}  // namespace velmo
