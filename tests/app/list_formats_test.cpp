/*
 * Checks the CSV and JSON listings made from the same set records, whose fields follow the order
 * of RecordFieldNames. CSV text is compared literally. JSON is mostly parsed back first, so that
 * the values count and not the spacing, and the key order is then checked on the raw text. An
 * empty field, held as std::monostate, comes out as nothing between commas in CSV and as null in
 * JSON.
 */
#include "app/list_formats.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "elements/bulletin_sets.h"
#include "elements/set_finder.h"
#include "support/cut_set.h"
#include "support/sample_set.h"

namespace velmo {
namespace {

using testing::Cut;

struct CsvCase {
    std::string text;
    std::string field;
};
class CsvFieldTest : public ::testing::TestWithParam<CsvCase> {};
// A quoted field has each inner quote doubled, so a lone quote becomes four. Either line-end
// character is enough by itself to need quotes, while blanks and semicolons are not.
TEST_P(CsvFieldTest, QuotesAFieldWithACommaAQuoteOrALineEnd) {
    EXPECT_EQ(CsvField(GetParam().text), GetParam().field);
}
INSTANTIATE_TEST_SUITE_P(Texts, CsvFieldTest,
                         ::testing::Values(CsvCase{"ISS (ZARYA)", "ISS (ZARYA)"}, CsvCase{"", ""},
                                           CsvCase{" blanks kept ", " blanks kept "},
                                           CsvCase{"STARLINK, SPARE", "\"STARLINK, SPARE\""},
                                           CsvCase{"THE \"BIRD\"", "\"THE \"\"BIRD\"\"\""},
                                           CsvCase{"\"", "\"\"\"\""}, CsvCase{"A\nB", "\"A\nB\""},
                                           CsvCase{"A\rB", "\"A\rB\""},
                                           CsvCase{"semi;colon", "semi;colon"}));

// The date is fixed, so the age in the record stays at 2.5 days whenever the test runs.
SetRecord SampleRecord(std::string name) {
    FoundSet found;
    found.name = std::move(name);
    found.lineOne = std::string(testing::SampleLineOne);
    found.lineTwo = std::string(testing::SampleLineTwo);
    return MakeSetRecord(Cut(found), &found, "05-06-1993");
}

TEST(CsvListingTest, AHeaderOfTheFieldNamesThenARowASet) {
    SetRecord second = SampleRecord("SAT, \"TWO\"");
    // Index 24 is checksum_ok, the last of the 25 fields.
    second[24] = std::monostate{};  // no check, as for an OMM record
    const std::vector<std::string> rows = CsvListing({SampleRecord("SAMPLESAT"), second});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0],
              "name,catalog_number,classification,international_designator,epoch_year,epoch_day,"
              "inclination,ra_of_node,eccentricity,argument_of_perigee,mean_anomaly,mean_motion,"
              "mean_motion_dot,mean_motion_ddot,bstar,revolution_number,ephemeris_type,epoch,"
              "age_days,period_minutes,perigee_miles,apogee_miles,perigee_km,apogee_km,"
              "checksum_ok");
    // Both heights in miles come before both in kilometres here, unlike the aligned listing, which
    // pairs the units for each height.
    EXPECT_EQ(rows[1],
              "SAMPLESAT,15427,U,1984-123A,93,123.456789,98.9123,123.4567,0.0012345,123.4567,"
              "236.789,14.12345678,0.00000123,0,0.00012345,12345,0,1993-05-03T10:57:46.569600Z,2.5,"
              "101.958,532,543,856,873,true");
    EXPECT_EQ(rows[2].substr(0, 21), "\"SAT, \"\"TWO\"\"\",15427,");
    // The row ends in a comma: the empty last field keeps its place, so the row has as many
    // columns as the header.
    EXPECT_EQ(rows[2].substr(rows[2].size() - 17), ",532,543,856,873,");
}

TEST(CsvListingTest, NoSetsGiveTheHeaderAlone) {
    EXPECT_EQ(CsvListing({}).size(), 1u);
}

// The parser throws on malformed text, so a test that gets past this call has also shown that the
// lines together form one valid JSON document.
nlohmann::json ParsedJson(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return nlohmann::json::parse(text);
}

TEST(JsonListingTest, AnArrayOfObjectsWithTheFieldsInOrderAndJsonNumbers) {
    // The quotes and the escape character must be written as JSON escapes; raw, they would make
    // the parse fail.
    SetRecord second = SampleRecord("SAT \"TWO\"\x1b");
    // Index 3 is international_designator.
    second[3] = std::monostate{};
    const nlohmann::json listing = ParsedJson(JsonListing({SampleRecord("SAMPLESAT"), second}));
    ASSERT_TRUE(listing.is_array());
    ASSERT_EQ(listing.size(), 2u);
    EXPECT_EQ(listing[0].size(), RecordFieldNames.size());
    EXPECT_EQ(listing[0]["name"], "SAMPLESAT");
    EXPECT_TRUE(listing[0]["catalog_number"].is_number_integer());
    EXPECT_EQ(listing[0]["catalog_number"], 15427);
    // Compared exactly, so the decimal digits must survive the way through text and back.
    EXPECT_EQ(listing[0]["mean_motion"].get<double>(), 14.12345678);
    EXPECT_EQ(listing[0]["bstar"].get<double>(), 0.00012345);
    EXPECT_EQ(listing[0]["perigee_km"].get<double>(), 856.0);
    EXPECT_EQ(listing[0]["epoch"], "1993-05-03T10:57:46.569600Z");
    EXPECT_EQ(listing[0]["checksum_ok"], true);
    EXPECT_EQ(listing[1]["name"], "SAT \"TWO\"\x1b");
    EXPECT_TRUE(listing[1]["international_designator"].is_null());
}

// Works on the text because nlohmann::json sorts its keys when parsing, which would hide the order
// written. Each search starts at the key found before, so a key standing too early is not found.
// The closing quote and colon keep "epoch" from matching "epoch_year".
TEST(JsonListingTest, TheKeysStandInTheOrderOfTheFieldNames) {
    const std::vector<std::string> lines = JsonListing({SampleRecord("SAMPLESAT")});
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    size_t at = 0;
    for (std::string_view name : RecordFieldNames) {
        const size_t found = text.find("\"" + std::string(name) + "\":", at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
}

// A lone E9 byte is an unfinished UTF-8 sequence, which the parser would refuse. It has to be
// replaced by U+FFFD, the bytes EF BF BD.
TEST(JsonListingTest, BytesThatAreNotUtf8BecomeTheReplacementCharacter) {
    const nlohmann::json listing = ParsedJson(JsonListing({SampleRecord("SAT\xe9")}));
    EXPECT_EQ(listing[0]["name"], "SAT\xef\xbf\xbd");
}

TEST(JsonListingTest, NoSetsGiveAnEmptyArray) {
    EXPECT_EQ(ParsedJson(JsonListing({})), nlohmann::json::array());
}

}  // namespace
}  // namespace velmo
