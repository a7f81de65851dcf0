#include "elements/catalog_number.h"

#include <string>

#include "platform/text_rules.h"

namespace velmo {

namespace {

// Two-line sets have five columns for the number; sets from OMM records carry all
// the digits of numbers from 100000 on.
constexpr size_t MaxCatalogDigits = 9;
constexpr size_t MaxWantedDigits = 9;
constexpr size_t Alpha5Digits = 4;
// The letters of Alpha-5 in order of their values, from 10; I and O are left out
// as they read like 1 and 0.
constexpr std::string_view Alpha5Letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";

long DigitsValue(std::string_view digits) {
    long value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

std::optional<long> NumberValue(std::string_view text, size_t maxDigits) {
    if (text.empty())
        return std::nullopt;
    if (AllDigits(text))
        return text.size() <= maxDigits ? std::optional<long>(DigitsValue(text)) : std::nullopt;
    if (text.size() != 1 + Alpha5Digits || !AllDigits(text.substr(1)))
        return std::nullopt;
    const char letter = UpperCaseLetter(text.front());
    size_t place = Alpha5Letters.find(letter);
    if (place == std::string_view::npos)
        return std::nullopt;
    return static_cast<long>(10 + place) * 10000 + DigitsValue(text.substr(1));
}

}  // namespace

std::optional<long> CatalogNumberValue(std::string_view field) {
    std::string packed;
    for (char c : field)
        if (c != ' ')
            packed += c;
    return NumberValue(packed, MaxCatalogDigits);
}

std::optional<long> WantedCatalogNumber(std::string_view wanted) {
    return NumberValue(wanted, MaxWantedDigits);
}

}  // namespace velmo
