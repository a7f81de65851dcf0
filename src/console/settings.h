#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/bulletin_url.h"
#include "screen/program_constants.h"

namespace velmo {

// The satellite names to extract: slots 1 to MaxSelected, of which 1 to count are in use.
struct SelectedNames {
    std::array<std::string, MaxSelected> slots;
    int16_t count = 0;
    std::string& Slot(int number) { return slots.at(number - 1); }
    const std::string& Slot(int number) const { return slots.at(number - 1); }
};

// The defaults of the program, as the configuration file and the defaults menu keep
// them.
struct Settings {
    std::string BulletinDirectory;
    std::string TextBulletinName = "BULLETIN.TXT";
    std::string PackedBulletinName = "BULLETIN.ARC";
    std::string UnpackerPath = "C:\\UTIL\\PKUNPAK";
    std::string Destination = "SCRN:";
    SelectedNames Names;
    // A bulletin named on the command line for this run of the program: a host path,
    // shown as typed, read in place of the configured one and never saved.
    std::string CommandLineBulletin;

    std::string ConfiguredBulletinPath() const { return BulletinDirectory + TextBulletinName; }
    std::string BulletinPath() const {
        return CommandLineBulletin.empty() ? ConfiguredBulletinPath() : CommandLineBulletin;
    }
    // The packed bulletin in the data directory, or the URL it is downloaded from.
    std::string PackedBulletinPath() const {
        return IsBulletinUrl(PackedBulletinName) ? PackedBulletinName
                                                 : BulletinDirectory + PackedBulletinName;
    }
};

}  // namespace velmo
