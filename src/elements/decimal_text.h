#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// A number written in decimal text, kept as its digits: rounding it to a number of
// decimals is then exact, as the two-line columns need.
struct DecimalNumber {
    bool Negative = false;
    // The significant digits without leading or trailing zeros; empty for zero.
    std::string Digits;
    // The value is 0.Digits times ten to the power Point.
    int Point = 0;
};

// Blanks at both ends dropped, an optional sign, digits with at most one decimal
// point (at least one digit), an optional exponent ("E-3", "e+05"). Anything else
// is no number.
std::optional<DecimalNumber> ParseDecimal(std::string_view text);

// Rounded to `decimals` decimals (halves away from zero), "-" before a value that
// is not zero once rounded, right-aligned in `width` columns; nullopt when it does
// not fit ("45.0149" with 4 and 8 gives " 45.0149").
std::optional<std::string> FixedPointText(const DecimalNumber& number, int decimals, size_t width);

// "." and the first `decimals` decimals, cut, not rounded; nullopt for a negative
// value or one of 1 or more (".00013206" with 7 gives ".0001320").
std::optional<std::string> FractionText(const DecimalNumber& number, int decimals);

// A sign character (blank or "-"), "." and `decimals` decimals, rounded; nullopt for
// a value that rounds to 1 or more ("-.73E-6" with 8 gives "-.00000073").
std::optional<std::string> SignedFractionText(const DecimalNumber& number, int decimals);

// The assumed-decimal form: a sign character, five mantissa digits rounded, the
// exponent's sign and digit (".18246247E-3" gives " 18246-3", zero " 00000+0").
// Values below 1E-10 move their mantissa right to exponent -9; nullopt for 1E9 and up.
std::optional<std::string> AssumedDecimalText(const DecimalNumber& number);

// The digits of a whole number of 0 or more ("7458" or "0"); nullopt for a negative
// number, a fraction or more than 18 digits.
std::optional<std::string> WholeNumberText(const DecimalNumber& number);

// The same functions over a number seen in place, writing into a string the caller
// keeps (its storage reused): a run over many records then allocates nothing. Each
// says false, with `text` partly written, where the function above gives nullopt.

// A number's sign, digits and point as in DecimalNumber, its digits held elsewhere.
struct DecimalView {
    bool Negative = false;
    std::string_view Digits;
    int Point = 0;
};

// ParseDecimal into storage of its own: a small buffer, a string only for a long text.
// (Named apart from the console's DecimalDigits: two classes of one name would break the
// one-definition rule once both are linked.)
class ParsedDecimal {
  public:
    ParsedDecimal() = default;
    // The view points into this object.
    ParsedDecimal(const ParsedDecimal&) = delete;
    ParsedDecimal& operator=(const ParsedDecimal&) = delete;

    // False for text that is no number.
    bool Parse(std::string_view text);
    const DecimalView& View() const { return view_; }

  private:
    std::array<char, 64> small_;
    std::string large_;
    DecimalView view_;
};

bool FixedPointTextInto(const DecimalView& number, int decimals, size_t width, std::string& text);
bool FractionTextInto(const DecimalView& number, int decimals, std::string& text);
bool SignedFractionTextInto(const DecimalView& number, int decimals, std::string& text);
bool AssumedDecimalTextInto(const DecimalView& number, std::string& text);
bool WholeNumberTextInto(const DecimalView& number, std::string& text);

}  // namespace velmo
