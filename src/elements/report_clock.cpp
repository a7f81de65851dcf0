/*
 * Supplies the clock's date text and turns date texts into day numbers, converting again only when
 * the text changes.
 */
#include "elements/report_clock.h"

#include "elements/day_numbers.h"
#include "platform/clock.h"

namespace velmo {

std::string ReportClock::DateText() {
    return clock_.DateText();
}

int16_t ReportClock::DayNumber(const std::string& today) {
    if (today != lastText_) {
        lastNumber_ = DateToDayNumber(today);
        lastText_ = today;
    }
    return lastNumber_;
}

}  // namespace velmo
