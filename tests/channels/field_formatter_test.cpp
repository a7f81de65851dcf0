/*
 * Holds two quick formatting paths to the results of the slower or more general functions they
 * must match. A FieldFormatter, built once for a template, must append what FormatField returns
 * for the same template, value and precision, and SinglePrintItem must equal
 * SinglePrintItemByDigits. The checks prove agreement only, as no expected text is written out
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "channels/number_format.h"

namespace velmo {
namespace {

constexpr const char* Templates[] = {"######,._ miles", "###.#", "##.###", "#,###"};

// The text starts with an "x" so that Append has to add to it: if it replaced the text instead,
// substr(1) would cut off a character of the field and the comparison would fail.
std::string Appended(const FieldFormatter& field, double value, Precision precision) {
    std::string text = "x";
    field.Append(text, value, precision);
    return text.substr(1);
}

TEST(FieldFormatterTest, EdgeValuesAreWrittenAsFormatFieldWritesThem) {
    const double values[] = {0,       -0.0,   0.4,       -0.4,     0.5,       -0.5,
                             212.5,   -212.5, 999999.4,  999999.5, 999999.49, 1234.4,
                             24000.7, -100.4, 123456789, 5.6e9,    0.04,      0.25,
                             5.25,    999.94, 999.95,    36525.3,  -29000,    1e300,
                             -1e-300, 12.34,  99.9995,   0.0005,   1e15,      -999999.5};
    for (const char* pattern : Templates) {
        // One formatter serves all the values in both precisions, so anything a call left behind
        // in it would show in a later result.
        FieldFormatter field(pattern);
        for (double value : values)
            for (Precision precision : {Precision::Double, Precision::Single})
                EXPECT_EQ(Appended(field, value, precision), FormatField(pattern, value, precision))
                    << pattern << " " << value;
    }
}

TEST(FieldFormatterTest, RandomValuesOfEveryScaleAreWrittenAsFormatFieldWritesThem) {
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> exponent(-4, 10);
    for (const char* pattern : Templates) {
        FieldFormatter field(pattern);
        for (int i = 0; i < 100000; ++i) {
            // The exponent is drawn evenly, not the value, so small numbers come up as often as
            // large ones. Values drawn evenly up to 1e10 would lie above 1e9 nine times in ten.
            double value = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
            if (i % 3 == 0)
                value = std::round(value * 2) / 2;  // halves, which round away from zero
            ASSERT_EQ(Appended(field, value, Precision::Double),
                      FormatField(pattern, value, Precision::Double))
                << pattern << " " << value;
            float single = static_cast<float>(value);
            ASSERT_EQ(Appended(field, single, Precision::Single),
                      FormatField(pattern, single, Precision::Single))
                << pattern << " " << single;
        }
    }
}

TEST(FieldFormatterTest, SinglePrintItemEqualsTheDigitWayForSpreadAndHalfwayValues) {
    // Every 257th positive single-precision value from 1e-9 to 1e9, each also negated.
    for (float value = 1e-9f; value < 1e9f;) {
        ASSERT_EQ(SinglePrintItem(value), SinglePrintItemByDigits(value)) << value;
        ASSERT_EQ(SinglePrintItem(-value), SinglePrintItemByDigits(-value)) << value;
        // Neighbouring positive floats have consecutive bit patterns, so 257 steps raise the low
        // byte by one and the samples run through all its values.
        for (int i = 0; i < 257; ++i)
            value = std::nextafter(value, HUGE_VALF);
    }
    for (float value : {0.5f, 0.15f, 1.0000005f, 101.95804f, 9999999.0f, 999999.94f, 0.1f,
                        0.099999994f, 2.5f, 1440.0f, 23.93447f})
        EXPECT_EQ(SinglePrintItem(value), SinglePrintItemByDigits(value)) << value;
}

}  // namespace
}  // namespace velmo
