/*
 * Checks how decimal text becomes the fixed-width column texts of two-line element sets.
 * ParseDecimal first splits a text into sign, significant digits and point, and the form functions
 * then work from that DecimalNumber alone. Formed picks the function and its widths by the name of
 * the form, so one parameterized test serves five forms. Where the expected text is a null
 * pointer, the value must be refused instead of being written too wide or wrong.
 */
#include "elements/decimal_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velmo {
namespace {

TEST(ParseDecimalTest, KeepsSignificantDigitsAndThePointOfAnyForm) {
    struct Case {
        const char* text;
        bool negative;
        const char* digits;
        int point;
    };
    const Case cases[] = {
        {"15.49392895", false, "1549392895", 2},
        {".00013206", false, "13206", -3},
        {"-.73E-6", true, "73", -6},
        {"7.625e-5", false, "7625", -4},
        {"0.0418", false, "418", -1},
        {"  98 ", false, "98", 2},
        {"+100.500", false, "1005", 3},
        {".11073473E+0", false, "11073473", 0},
        {"0", false, "", 0},
        {"-0.000", true, "", 0},
        {"1.", false, "1", 1},
    };
    for (const Case& c : cases) {
        std::optional<DecimalNumber> number = ParseDecimal(c.text);
        // Leaves the test at a refused text, because the checks below dereference the optional.
        ASSERT_TRUE(number) << c.text;
        EXPECT_EQ(number->Negative, c.negative) << c.text;
        EXPECT_EQ(number->Digits, c.digits) << c.text;
        EXPECT_EQ(number->Point, c.point) << c.text;
    }
}

TEST(ParseDecimalTest, RefusesTextThatIsNoNumber) {
    for (const char* text : {"", " ", ".", "-", "abc", "1.2.3", "1e", "1E+", "12a", "1 2", "--1",
                             "0x10", "1,5", "NaN", "inf", "?"})
        EXPECT_FALSE(ParseDecimal(text)) << "'" << text << "'";
}

using Form = std::function<std::optional<std::string>(const DecimalNumber&)>;

struct FormCase {
    const char* form;
    const char* text;
    const char* expected;  // nullptr: the value has no text in this form
};

// A name that matches none of the comparisons ends in the assumed decimal form, so the names in
// the case table must be spelled exactly as here. FixedPointText takes the number of decimals and
// then the whole width: 98 with 4 and 8 gives one blank and 98.0000.
std::optional<std::string> Formed(std::string_view form, const DecimalNumber& number) {
    if (form == "angle")
        return FixedPointText(number, 4, 8);
    if (form == "mean motion")
        return FixedPointText(number, 8, 11);
    if (form == "eccentricity")
        return FractionText(number, 7);
    if (form == "first derivative")
        return SignedFractionText(number, 8);
    return AssumedDecimalText(number);
}

class FormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormTest, GivesTheTwoLineColumnsText) {
    const FormCase& c = GetParam();
    std::optional<DecimalNumber> number = ParseDecimal(c.text);
    ASSERT_TRUE(number) << c.text;
    std::optional<std::string> text = Formed(c.form, *number);
    if (c.expected == nullptr)
        EXPECT_FALSE(text) << c.form << " " << c.text << " gave '" << text.value_or("") << "'";
    else
        EXPECT_EQ(text.value_or("(none)"), c.expected) << c.form << " " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FormTest,
    ::testing::Values(
        FormCase{"angle", "45.0149", " 45.0149"}, FormCase{"angle", "0.0418", "  0.0418"},
        FormCase{"angle", "0", "  0.0000"}, FormCase{"angle", "98", " 98.0000"},
        FormCase{"angle", "359.99996", "360.0000"}, FormCase{"angle", "12.34565", " 12.3457"},
        FormCase{"angle", "12.345649999", " 12.3456"}, FormCase{"angle", "-1.5", " -1.5000"},
        FormCase{"angle", "-0.00001", "  0.0000"}, FormCase{"angle", "3.6E2", "360.0000"},
        FormCase{"angle", "1000", nullptr}, FormCase{"angle", "9999.99996", nullptr},
        FormCase{"mean motion", "14.47731903", "14.47731903"},
        FormCase{"mean motion", "1.00270882", " 1.00270882"},
        FormCase{"mean motion", "15.123456785", "15.12345679"},
        FormCase{"mean motion", "99.999999995", nullptr},
        FormCase{"eccentricity", ".00013206", ".0001320"},
        FormCase{"eccentricity", ".0002315", ".0002315"},
        FormCase{"eccentricity", "8.12e-5", ".0000812"},
        FormCase{"eccentricity", ".99999999", ".9999999"},
        FormCase{"eccentricity", "0", ".0000000"}, FormCase{"eccentricity", "1", nullptr},
        FormCase{"eccentricity", "-.001", nullptr},
        FormCase{"first derivative", "-.73E-6", "-.00000073"},
        FormCase{"first derivative", ".776E-5", " .00000776"},
        FormCase{"first derivative", "7.625e-5", " .00007625"},
        FormCase{"first derivative", "-.1234565E-3", "-.00012346"},
        FormCase{"first derivative", "0", " .00000000"},
        FormCase{"first derivative", "-.4E-8", " .00000000"},
        FormCase{"first derivative", ".999999996", nullptr},
        FormCase{"first derivative", "1.5", nullptr},
        FormCase{"assumed decimal", ".18246247E-3", " 18246-3"},
        FormCase{"assumed decimal", ".24715301E-3", " 24715-3"},
        FormCase{"assumed decimal", "0.00014445", " 14445-3"},
        FormCase{"assumed decimal", "-.36471E-4", "-36471-4"},
        FormCase{"assumed decimal", ".999996E-3", " 10000-2"},
        FormCase{"assumed decimal", ".11073473E+0", " 11073+0"},
        FormCase{"assumed decimal", "2.5", " 25000+1"},
        FormCase{"assumed decimal", "0", " 00000+0"},
        FormCase{"assumed decimal", "-0.0", " 00000+0"},
        FormCase{"assumed decimal", ".5E-10", " 05000-9"},
        FormCase{"assumed decimal", ".4E-14", " 00000+0"},
        FormCase{"assumed decimal", ".99999999E+9", nullptr}));

// 1.00E3 parses to the digit 1 with point 4, so the three missing zeros have to be filled in. 1E30
// is whole too but is refused for its size.
TEST(WholeNumberTextTest, GivesDigitsOfWholeNumbersOnly) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {{"25544", "25544"}, {"00005", "5"},       {"0", "0"},
                          {"1.00E3", "1000"}, {"100256", "100256"}, {"2.5", nullptr},
                          {"-3", nullptr},    {"1E30", nullptr}};
    for (const Case& c : cases) {
        // The result is dereferenced unchecked, so each text in this table must be one that
        // ParseDecimal accepts.
        std::optional<std::string> text = WholeNumberText(*ParseDecimal(c.text));
        if (c.expected == nullptr)
            EXPECT_FALSE(text) << c.text;
        else
            EXPECT_EQ(text.value_or("(none)"), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace velmo
