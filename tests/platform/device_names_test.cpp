/*
 * Checks which names mean the screen, the printer or a plain file, that the table of device names
 * agrees with that reading, and which settings ask for paged output. Devices are matched by their
 * start and in any case, while paging depends on the exact spelling.
 */
#include "platform/device_names.h"

#include <gtest/gtest.h>

#include <string_view>

namespace velmo {
namespace {

TEST(DeviceNames, TheFirstFiveCharactersInAnyCaseNameTheDevice) {
    struct Case {
        std::string_view name;
        DeviceKind device;
    };
    // The colon is the fifth character, so "LPT1" and "SCRN" fall short and are files, as is "
    // SCRN:", where the leading blank shifts the name. What follows the colon does not count:
    // "Scrn:REPORT" is still the screen.
    for (Case c : {Case{"SCRN:", DeviceKind::Screen}, Case{"scrn:", DeviceKind::Screen},
                   Case{"Scrn:REPORT", DeviceKind::Screen}, Case{"LPT1:", DeviceKind::Printer},
                   Case{"lpt1:", DeviceKind::Printer}, Case{"LPT1", DeviceKind::File},
                   Case{"LPT2:", DeviceKind::File}, Case{"SCRN", DeviceKind::File},
                   Case{" SCRN:", DeviceKind::File}, Case{"OUT.TXT", DeviceKind::File},
                   Case{"", DeviceKind::File}}) {
        EXPECT_EQ(DeviceOfName(c.name), c.device) << c.name;
    }
}

TEST(DeviceNames, EachDeviceIsWrittenAsTheTableSpellsIt) {
    EXPECT_EQ(ScreenDeviceName, "SCRN:");
    EXPECT_EQ(PrinterDeviceName, "LPT1:");
    EXPECT_EQ(NameOfDevice(DeviceKind::File), "");
    // Reading a table name back must give its own kind, so an entry that DeviceOfName does not
    // recognize fails here.
    for (const DeviceName& device : DeviceNames)
        EXPECT_EQ(DeviceOfName(device.name), device.kind) << device.name;
}

// A setting reaches a device by the table, but only "SCRN:" exactly, as the
// configuration file and the defaults menu keep it, is a report a page at a time.
TEST(DeviceNames, OnlyTheExactScreenNameIsPaged) {
    struct Case {
        std::string_view setting;
        DeviceKind device;
        bool paged;
    };
    for (Case c :
         {Case{"SCRN:", DeviceKind::Screen, true}, Case{"scrn:", DeviceKind::Screen, false},
          Case{"Scrn:", DeviceKind::Screen, false}, Case{"SCRN:X", DeviceKind::Screen, false},
          Case{"LPT1:", DeviceKind::Printer, false},
          Case{"C:\\SAT\\OUT.TXT", DeviceKind::File, false}, Case{"", DeviceKind::File, false}}) {
        // The two answers can part: for "scrn:" and "SCRN:X" the device is the screen, yet paged
        // is false.
        const Destination destination = DestinationOfSetting(c.setting);
        EXPECT_EQ(destination.device, c.device) << c.setting;
        EXPECT_EQ(destination.paged, c.paged) << c.setting;
    }
}

}  // namespace
}  // namespace velmo
