#include "elements/day_numbers.h"

#include <cstdio>
#include <optional>

namespace velmo {

namespace {

constexpr int March = 3;

// Takes one digit character at a time from the date text.
class DateReader {
  public:
    explicit DateReader(std::string_view text) : text_(text) {}

    // The value of the next character, after one "/" or "-" and then one ".".
    // The value is the character code less that of "0", modulo 256.
    std::optional<int> Digit() {
        if (pos_ < text_.size() && (text_[pos_] == '/' || text_[pos_] == '-'))
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '.')
            ++pos_;
        if (pos_ >= text_.size())
            return std::nullopt;
        return static_cast<uint8_t>(static_cast<uint8_t>(text_[pos_++]) - '0');
    }

    std::optional<int> Pair() {
        std::optional<int> tens = Digit();
        if (!tens)
            return std::nullopt;
        std::optional<int> ones = Digit();
        if (!ones)
            return std::nullopt;
        return (*tens * 10 + *ones) % 256;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

// The leap years of day numbers: every fourth year, 1900 included, counted from 1900.
bool IsEveryFourthYearSince1900(int yearSince1900) {
    return yearSince1900 % 4 == 0;
}

// The day number of a date whose year is counted from 1900.
int DayNumberOf(int yearSince1900, int month, int day) {
    int y = yearSince1900;
    int leapDays = y >= 80 ? (y - 77) / 4 : (y - 80) / 4;
    int number = (y - 80) * 365 + leapDays + MonthStartTable[month - 1] + day;
    if (IsEveryFourthYearSince1900(y) && month >= March)
        ++number;
    return number;
}

// The month whose days (counted from the year's start) contain dayOfYear.
int MonthOfDay(int dayOfYear, bool leap) {
    for (int month = 1; month < 12; ++month) {
        int low = MonthStartTable[month - 1] + (leap && month >= 3 ? 1 : 0);
        int high = MonthStartTable[month] + (leap && month >= 2 ? 1 : 0);
        if (low <= dayOfYear && dayOfYear <= high)
            return month;
    }
    return 12;
}

}  // namespace

int16_t DateToDayNumber(std::string_view date) {
    if (date.empty())
        return InvalidDayNumber;
    DateReader reader(date);
    std::optional<int> month = reader.Pair();
    if (!month || *month < 1 || *month > 12)
        return InvalidDayNumber;
    std::optional<int> day = reader.Pair();
    if (!day || *day > 31)
        return InvalidDayNumber;
    std::optional<int> year = reader.Pair();
    if (!year)
        return InvalidDayNumber;
    int yearSince1900 = *year;
    if (!reader.AtEnd()) {
        std::optional<int> low = reader.Pair();
        if (!low)
            return InvalidDayNumber;
        yearSince1900 = *year * 100 + *low - 1900;
        if (yearSince1900 < 0)
            return InvalidDayNumber;
    }
    // Years after 2069 leave 16 bits; their numbers wrap.
    return static_cast<int16_t>(DayNumberOf(yearSince1900, *month, *day));
}

std::string DayNumberToDate(int16_t dayNumber) {
    int n = dayNumber;
    if (n < FirstDatedDayNumber || n > LastDatedDayNumber)
        return std::string(10, '%');
    int s = n >= 0 ? 1 : -1;
    int q = (n + 1401) / 1461;
    int year = (n - s - q) / 365 + (n > 0 ? 80 : 79);
    int c = n > 0 ? 77 : 80;
    int yearEnd = (year - 80) * 365 + (year - c) / 4;  // 31 December of the year before
    int dayOfYear = n - yearEnd;
    bool leap = IsEveryFourthYearSince1900(year);
    int month = MonthOfDay(dayOfYear, leap);
    int day = dayOfYear - MonthStartTable[month - 1];
    if (day == 0) {
        day = 31;
        month = 12;
        --year;
    } else if (leap && month >= March) {
        --day;
    }
    // The dated range keeps every part within its digits.
    int fullYear = 1900 + year;
    char text[10] = {static_cast<char>('0' + month / 10),
                     static_cast<char>('0' + month % 10),
                     '-',
                     static_cast<char>('0' + day / 10),
                     static_cast<char>('0' + day % 10),
                     '-',
                     static_cast<char>('0' + fullYear / 1000),
                     static_cast<char>('0' + fullYear / 100 % 10),
                     static_cast<char>('0' + fullYear / 10 % 10),
                     static_cast<char>('0' + fullYear % 10)};
    return std::string(text, sizeof text);
}

}  // namespace velmo
