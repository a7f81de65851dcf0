/*
 * Checks that a field's name leads back to that field while near misses lead to none. One test
 * walks the field values from 0 to OmmFieldCount - 1 and damages each name in turn; the other
 * tries fixed foreign keys. A miss must come back as nullopt.
 */
#include "elements/omm_record.h"

#include <gtest/gtest.h>

#include <string>

namespace velmo {
namespace {

TEST(OmmRecordTest, EveryFieldIsFoundByItsOwnNameOnly) {
    for (size_t i = 0; i < OmmFieldCount; ++i) {
        const OmmField field = static_cast<OmmField>(i);
        const std::string name(OmmFieldName(field));
        EXPECT_EQ(OmmFieldOfName(name), field) << name;
        // Each name with one character changed, cut short or run on names nothing.
        for (size_t at = 0; at < name.size(); ++at) {
            std::string changed = name;
            changed[at] = changed[at] == 'X' ? 'Y' : 'X';
            EXPECT_EQ(OmmFieldOfName(changed), std::nullopt) << changed;
            // Setting bit 0x20 turns a capital into its small letter, 'E' (0x45) into 'e' (0x65);
            // a byte that has the bit already leaves the name intact, and so valid.
            changed[at] = static_cast<char>(name[at] | 0x20);
            if (changed != name) {
                EXPECT_EQ(OmmFieldOfName(changed), std::nullopt) << changed;
            }
        }
        EXPECT_EQ(OmmFieldOfName(name.substr(0, name.size() - 1)), std::nullopt) << name;
        EXPECT_EQ(OmmFieldOfName(name + "_"), std::nullopt) << name;
        EXPECT_EQ(OmmFieldOfName(" " + name), std::nullopt) << name;
    }
}

TEST(OmmRecordTest, KeysOfNoSetNameNoField) {
    for (const char* key :
         {"", "E", "CENTER_NAME", "CLASSIFICATION_TYPE", "ELEMENT_SET_NO", "CCSDS_OMM_VERS",
          "EPOCHS", "BSTARS", "MEAN_MOTION_DDOTS", "MEAN_MOTION_DOTT", "NORAD_CAT_IDS",
          "ARG_OF_PERICENTERS", "\xC9POCH", "ePOCH", "_EPOCH", "EPOC\0"})
        EXPECT_EQ(OmmFieldOfName(key), std::nullopt) << key;
    // The explicit length keeps the closing NUL in the key.
    EXPECT_EQ(OmmFieldOfName(std::string_view("EPOCH\0", 6)), std::nullopt);
    EXPECT_EQ(OmmFieldOfName(std::string(100000, 'M')), std::nullopt);
}

}  // namespace
}  // namespace velmo
