/*
 * Tells devices from disk files by the first five characters of a name, upper-cased and looked up
 * in DeviceNames.
 */
#include "platform/device_names.h"

#include <string>

#include "platform/text_rules.h"

namespace velmo {

namespace {
constexpr size_t DeviceNameLength = 5;
}  // namespace

DeviceKind DeviceOfName(std::string_view name) {
    // A shorter name is taken whole and matches no device.
    const std::string start = UpperCase(name.substr(0, DeviceNameLength));
    for (const DeviceName& device : DeviceNames)
        if (start == device.name)
            return device.kind;
    return DeviceKind::File;
}

Destination DestinationOfSetting(std::string_view setting) {
    return {DeviceOfName(setting), setting == ScreenDeviceName};
}

}  // namespace velmo
