/*
 * Checks two readers of catalog numbers on the same kind of case, a text and the number it gives.
 * CatalogNumberValue reads a field of an element line and ignores blanks in it;
 * WantedCatalogNumber accepts the number alone and refuses blanks. Both take up to nine digits or
 * the Alpha-5 form, in which a letter stands for the first two digits.
 */
#include "elements/catalog_number.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmo {
namespace {

struct NumberCase {
    const char* text;
    // nullopt where the text is refused.
    std::optional<long> value;
};

class CatalogNumberValueTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CatalogNumberValueTest, DigitsOrAlpha5WithBlanksIgnored) {
    EXPECT_EQ(CatalogNumberValue(GetParam().text), GetParam().value)
        << "[" << GetParam().text << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CatalogNumberValueTest,
    ::testing::Values(NumberCase{"25544", 25544}, NumberCase{"00005", 5}, NumberCase{"    5", 5},
                      NumberCase{"2828U", std::nullopt}, NumberCase{" 2828", 2828},
                      NumberCase{"1 2 3", 123}, NumberCase{"A0000", 100000},
                      NumberCase{"a0001", 100001}, NumberCase{"H9999", 179999},
                      NumberCase{"J0000", 180000}, NumberCase{"N9999", 229999},
                      NumberCase{"P0000", 230000}, NumberCase{"T0042", 270042},
                      NumberCase{"Z9999", 339999}, NumberCase{"I0000", std::nullopt},
                      NumberCase{"O1234", std::nullopt}, NumberCase{"AB123", std::nullopt},
                      NumberCase{"A123", std::nullopt}, NumberCase{"AAAAA", std::nullopt},
                      NumberCase{"-1234", std::nullopt}, NumberCase{"", std::nullopt},
                      NumberCase{"     ", std::nullopt}, NumberCase{"100256", 100256},
                      NumberCase{"123456789", 123456789}, NumberCase{"1234567890", std::nullopt}));

class WantedCatalogNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WantedCatalogNumberTest, OneToNineDigitsOrAlpha5AndNothingElse) {
    EXPECT_EQ(WantedCatalogNumber(GetParam().text), GetParam().value)
        << "[" << GetParam().text << "]";
}

// Leading zeros count towards the nine digits but not in the value. A00000 has one digit too many
// after its letter, and a blank on either side is enough to refuse 25544.
INSTANTIATE_TEST_SUITE_P(
    Texts, WantedCatalogNumberTest,
    ::testing::Values(NumberCase{"25544", 25544}, NumberCase{"025544", 25544},
                      NumberCase{"000000005", 5}, NumberCase{"7", 7},
                      NumberCase{"123456789", 123456789}, NumberCase{"1234567890", std::nullopt},
                      NumberCase{"A0000", 100000}, NumberCase{"Z9999", 339999},
                      NumberCase{"z9999", 339999}, NumberCase{"O0000", std::nullopt},
                      NumberCase{"A00000", std::nullopt}, NumberCase{" 25544", std::nullopt},
                      NumberCase{"25544 ", std::nullopt}, NumberCase{"ISS", std::nullopt},
                      NumberCase{"", std::nullopt}));

}  // namespace
}  // namespace velmo
