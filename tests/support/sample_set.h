#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmo::testing {

// The sample set of the element-line rules and its report for today 05-06-1993.
inline constexpr std::string_view SampleLineOne =
    "1 15427U 84123A   93123.45678901  .00000123  00000-0  12345-3 0  1238";
inline constexpr std::string_view SampleLineTwo =
    "2 15427  98.9123 123.4567 0012345 123.4567 236.7890 14.12345678123455";

inline const std::vector<std::string> SampleReportLines = {
    "Satellite Name:         SAMPLESAT      Launch Year:        84",
    "Catalog Number:         15427          Launch Number:      123",
    "Ephemeris Type:         0              Piece of Launch:    A  ",
    "",
    "Orbital Element                   Value",
    "---------------                   -----",
    "Epoch Year                        93",
    "Epoch Day (and fraction)          123.4567890    days        (05-03-1993)",
    "Orbital Inclination                98.9123       degrees",
    "Right Ascension or RAAN           123.4567       degrees",
    "Eccentricity                      .0012345",
    "Argument of Perigee               123.4567       degrees",
    "Mean Anomaly                      236.7890       degrees",
    "Mean Motion                       14.12345678    revs/day",
    "Mean Motion, 1st derivative        .00000123     rev/day^2",
    "Mean Motion, 2nd derivative        00000-0       rev/day^3",
    "BSTAR drag or rad pressure coeff   12345-3",
    "Revolution Number                 12345",
    "",
    "Perigee      532. miles           Age of data   2.5 days (as of 05-06-1993)",
    "Apogee       543. miles           Period       101.958 minutes",
};

// Lines joined with CR LF after each, as a file holds them.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The sample report with one line (counted from 1) replaced.
inline std::vector<std::string> SampleReportWith(int line, const std::string& text) {
    std::vector<std::string> lines = SampleReportLines;
    lines.at(line - 1) = text;
    return lines;
}

// Puts the modulo-10 check digit of the columns before it into column 69 of an
// element line, so that a line changed for a test stays a sound line.
inline void SetCheckDigit(std::string& line) {
    int sum = 0;
    for (size_t i = 0; i < 68 && i < line.size(); ++i)
        sum += line[i] >= '0' && line[i] <= '9' ? line[i] - '0' : line[i] == '-' ? 1 : 0;
    if (line.size() >= 69)
        line[68] = static_cast<char>('0' + sum % 10);
}

// The sample set under another name line and catalog number (five characters), so
// that the sets of a bulletin can be told apart in their reports.
inline std::string SampleSetLines(std::string_view nameLine, std::string_view catalog = "15427",
                                  std::string_view lineEnd = "\r\n") {
    std::string one(SampleLineOne);
    std::string two(SampleLineTwo);
    one.replace(2, 5, catalog);
    two.replace(2, 5, catalog);
    SetCheckDigit(one);
    SetCheckDigit(two);
    return std::string(nameLine) + std::string(lineEnd) + one + std::string(lineEnd) + two +
           std::string(lineEnd);
}

}  // namespace velmo::testing
