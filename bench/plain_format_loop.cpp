/*
 * Reads a bulletin of three-line sets and prints each as a labelled block, using little but the C
 * library. PlainFormatLoop finds the sets and strips their line ends, and PrintSet cuts the fields
 * out by column, works out the orbit's size and period, and writes the block with a single
 * snprintf.
 */
#include "plain_format_loop.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace velmo::bench {

namespace {

// The text of columns [start, start + length) of a line, 1-based, as a C string.
struct Cut {
    // CutOf fills this with zeros first, so a cut of up to 15 characters stays terminated; the
    // longest one asked for here is 11.
    char text[16];
};
Cut CutOf(const char* line, size_t size, size_t start, size_t length) {
    Cut cut{};
    // A short line gives a shorter or empty cut: with 66 characters, columns 64 to 68 yield only
    // 3. Testing the size first keeps the unsigned subtraction from wrapping.
    if (size >= start)
        std::memcpy(cut.text, line + start - 1, std::min(length, size - start + 1));
    return cut;
}

size_t Chomp(char* line) {
    size_t size = std::strlen(line);
    while (size > 0 && (line[size - 1] == '\n' || line[size - 1] == '\r'))
        line[--size] = '\0';
    return size;
}

void PrintSet(std::FILE* out, const char* name, const char* one, size_t oneSize, const char* two,
              size_t twoSize) {
    char text[2048];
    double meanMotion = std::atof(CutOf(two, twoSize, 53, 11).text);
    // The element line leaves out the decimal point, so 0006703 is read as .0006703.
    char eccentricityText[16] = ".";
    std::strcat(eccentricityText, CutOf(two, twoSize, 27, 7).text);
    double eccentricity = std::atof(eccentricityText);
    // In days: 16 revolutions a day give 0.0625, printed below as 90 minutes. Blank columns read
    // as 0 and leave the period at 0 instead of dividing by it.
    double period = meanMotion != 0 ? 1.0 / meanMotion : 0;
    double axis = std::cbrt(std::pow(period * 86400 / 6.28, 2) * 1.40765e16) / 5280;
    // Each Cut is a temporary that lives until this whole statement ends, so the pointers into
    // them hold while snprintf reads them.
    int length = std::snprintf(
        text, sizeof text,
        "Satellite Name:         %-15sLaunch Year:        %s\r\n"
        "Catalog Number:         %-15sLaunch Number:      %s\r\n"
        "Ephemeris Type:         %-15sPiece of Launch:    %s\r\n"
        "\r\n"
        "Orbital Element                   Value\r\n"
        "---------------                   -----\r\n"
        "Epoch Year                        %s\r\n"
        "Epoch Day (and fraction)          %-15sdays        (%s)\r\n"
        "Orbital Inclination               %-15sdegrees\r\n"
        "Right Ascension or RAAN           %-15sdegrees\r\n"
        "Eccentricity                      .%s\r\n"
        "Argument of Perigee               %-15sdegrees\r\n"
        "Mean Anomaly                      %-15sdegrees\r\n"
        "Mean Motion                       %-15srevs/day\r\n"
        "Mean Motion, 1st derivative       %-15srev/day^2\r\n"
        "Mean Motion, 2nd derivative       %-15srev/day^3\r\n"
        "BSTAR drag or rad pressure coeff  %s\r\n"
        "Revolution Number                 %s\r\n"
        "\r\n"
        "Perigee  %8.0f. miles           Age of data %5.1f days (as of %s)\r\n"
        "Apogee   %8.0f. miles           Period      %.7g minutes\r\n",
        name, CutOf(one, oneSize, 10, 2).text, CutOf(one, oneSize, 3, 5).text,
        CutOf(one, oneSize, 12, 3).text, CutOf(one, oneSize, 63, 1).text,
        CutOf(one, oneSize, 15, 3).text, CutOf(one, oneSize, 19, 2).text,
        CutOf(one, oneSize, 21, 11).text, "12-20-2022", CutOf(two, twoSize, 9, 8).text,
        CutOf(two, twoSize, 18, 8).text, CutOf(two, twoSize, 27, 7).text,
        CutOf(two, twoSize, 35, 8).text, CutOf(two, twoSize, 44, 8).text,
        CutOf(two, twoSize, 53, 11).text, CutOf(one, oneSize, 34, 10).text,
        CutOf(one, oneSize, 45, 8).text, CutOf(one, oneSize, 54, 8).text,
        CutOf(two, twoSize, 64, 5).text, axis * (1 - eccentricity) - 3956.56,
        std::atof(CutOf(one, oneSize, 21, 11).text), "12-20-2022",
        axis * (1 + eccentricity) - 3956.56, period * 1440);
    std::fwrite(text, 1, static_cast<size_t>(length), out);
}

}  // namespace

long PlainFormatLoop(const std::filesystem::path& bulletin, const std::filesystem::path& output) {
    std::FILE* in = std::fopen(bulletin.c_str(), "rb");
    std::FILE* out = std::fopen(output.c_str(), "wb");
    long sets = 0;
    char name[256], one[256], two[256];
    while (in != nullptr && out != nullptr && std::fgets(name, sizeof name, in) != nullptr) {
        Chomp(name);
        // A line this long is not taken for a name. Skipping it lets the loop find the next set
        // after stray element lines.
        if (std::strlen(name) >= 25)
            continue;
        // A set cut off by the end of the file is neither printed nor counted.
        if (std::fgets(one, sizeof one, in) == nullptr ||
            std::fgets(two, sizeof two, in) == nullptr)
            break;
        size_t oneSize = Chomp(one);
        size_t twoSize = Chomp(two);
        // Drops the "0 " that marks a name line in some bulletins, so "0 VANGUARD 1" prints as
        // "VANGUARD 1".
        PrintSet(out, name + (std::strncmp(name, "0 ", 2) == 0 ? 2 : 0), one, oneSize, two,
                 twoSize);
        ++sets;
    }
    // One file may be open though the other failed, in which case the loop never ran and the
    // answer is 0.
    if (in != nullptr)
        std::fclose(in);
    if (out != nullptr)
        std::fclose(out);
    return sets;
}

}  // namespace velmo::bench
