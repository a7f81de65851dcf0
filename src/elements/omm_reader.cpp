#include "elements/omm_reader.h"

#include <stdexcept>
#include <variant>

#include "elements/omm_csv_reader.h"
#include "elements/omm_element_set.h"
#include "elements/omm_json_reader.h"
#include "elements/omm_kvn_reader.h"
#include "elements/omm_xml_reader.h"

namespace velmo {

struct OmmReader::Readers {
    std::variant<OmmXmlReader, OmmJsonReader, OmmCsvReader, OmmKvnReader> reader;

    Readers(BulletinFormat format, ReadBytes read, std::optional<uint64_t> size, EndCheck* ends)
        : reader(Make(format, std::move(read), size, ends)) {}

    static decltype(reader) Make(BulletinFormat format, ReadBytes read,
                                 std::optional<uint64_t> size, EndCheck* ends) {
        switch (format) {
            case BulletinFormat::OmmXml:
                return decltype(reader)(std::in_place_type<OmmXmlReader>, std::move(read));
            case BulletinFormat::OmmJson:
                return decltype(reader)(std::in_place_type<OmmJsonReader>, std::move(read), size,
                                        OmmJsonReader::LargestFile, ends);
            case BulletinFormat::OmmCsv:
                return decltype(reader)(std::in_place_type<OmmCsvReader>, std::move(read));
            case BulletinFormat::OmmKvn:
                return decltype(reader)(std::in_place_type<OmmKvnReader>, std::move(read));
            case BulletinFormat::TwoLine:
                break;
        }
        throw std::invalid_argument("OmmReader reads OMM formats only");
    }
};

std::string PassedOverText(const PassedOverRecords& passed) {
    return std::to_string(passed.count) + (passed.count == 1 ? " record" : " records") +
           " passed over (" + passed.firstReason + ")";
}

OmmReader::OmmReader(BulletinFormat format, ReadBytes read, std::optional<uint64_t> size,
                     EndCheck* ends)
    : readers_(std::make_unique<Readers>(format, std::move(read), size, ends)) {}

OmmReader::~OmmReader() = default;
OmmReader::OmmReader(OmmReader&&) noexcept = default;
OmmReader& OmmReader::operator=(OmmReader&&) noexcept = default;

bool OmmReader::NextSet(ElementSet& set) {
    OmmFieldTexts texts;
    while (NextRecord(texts)) {
        if (TakeRecord(texts, set, passedOver_))
            return true;
    }
    return false;
}

bool OmmReader::NextRecord(OmmFieldTexts& texts) {
    return std::visit([&](auto& reader) { return reader.NextRecord(texts); }, readers_->reader);
}

bool TakeRecord(const OmmFieldTexts& texts, ElementSet& set, PassedOverRecords& passed) {
    std::optional<OmmPassOver> why = ElementSetOrReason(texts, set);
    if (!why)
        return true;
    if (passed.count++ == 0)
        passed.firstReason = PassOverReason(*why);
    return false;
}

}  // namespace velmo
