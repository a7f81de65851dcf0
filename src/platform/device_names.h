#pragma once

#include <string_view>

namespace velmo {

// What the text of an output channel reaches.
enum class DeviceKind { File, Screen, Printer, StandardOutput };

// The devices a DOS-style name opens. A name whose first five characters are one of
// these, in any case, is the device; every other name is a disk file. Standard output
// has no such name: only the command line opens it.
struct DeviceName {
    std::string_view name;
    DeviceKind kind;
};
inline constexpr DeviceName DeviceNames[] = {
    {"SCRN:", DeviceKind::Screen},
    {"LPT1:", DeviceKind::Printer},
};

// The name of a device as the program writes it, from the table.
constexpr std::string_view NameOfDevice(DeviceKind kind) {
    for (const DeviceName& device : DeviceNames)
        if (device.kind == kind)
            return device.name;
    return {};
}
inline constexpr std::string_view ScreenDeviceName = NameOfDevice(DeviceKind::Screen);
inline constexpr std::string_view PrinterDeviceName = NameOfDevice(DeviceKind::Printer);

// The device a DOS-style name opens, or File.
DeviceKind DeviceOfName(std::string_view name);

// Where a run's reports go, classified once as the run starts.
struct Destination {
    DeviceKind device = DeviceKind::Screen;
    // A report a screen at a time, each followed by a pause, is only for a destination
    // of "SCRN:" written exactly so, as the defaults menu and the configuration file
    // keep it. Every other destination ("scrn:" on the screen too) is written as a file
    // is: a heading line, and a separator after each report.
    bool paged = true;
};

// The destination a setting names.
Destination DestinationOfSetting(std::string_view setting);

}  // namespace velmo
