/*
 * Reads element sets from an OMM file through one of four format readers, chosen once at
 * construction and held in a variant. NextRecord gives a record's raw texts; NextSet draws on it
 * and TakeRecord until a record makes a set, counting the others in passedOver_. NextRecords
 * gathers texts in bulk for a caller that makes the sets itself, so it leaves passedOver_ alone.
 */
#include "elements/omm_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <variant>

#include "elements/omm_csv_reader.h"
#include "elements/omm_element_set.h"
#include "elements/omm_json_reader.h"
#include "elements/omm_kvn_reader.h"
#include "elements/omm_xml_reader.h"

namespace velmo {

namespace {

// The blocks' bytes copied out as they are asked for.
ReadBytes BytesOfBlocks(ReadBlock next) {
    // The place in the block sits behind a pointer because the lambda is not mutable; copies of
    // the lambda share that place.
    auto waiting = std::make_shared<std::string_view>();
    return [next = std::move(next), waiting](char* buffer, size_t capacity) {
        // The next block is asked for only when the last is used up, since asking may end the life
        // of the old bytes. A block of 65536 bytes read 10000 at a time gives six full reads and
        // one of 5536; an empty block gives 0, the end.
        if (waiting->empty())
            *waiting = next();
        const size_t count = std::min(capacity, waiting->size());
        std::memcpy(buffer, waiting->data(), count);
        waiting->remove_prefix(count);
        return count;
    };
}

}  // namespace

struct OmmReader::Readers {
    std::variant<OmmXmlReader, OmmJsonReader, OmmCsvReader, OmmKvnReader> reader;

    // OmmJsonReader can be neither copied nor moved, so Make has to return its variant unnamed,
    // built straight into the member; a named local there would not compile.
    Readers(BulletinFormat format, ReadBytes read, std::optional<uint64_t> size, EndCheck* ends)
        : reader(Make(format, std::move(read), size, ends)) {}
    Readers(BulletinFormat format, ReadBlock next, std::optional<uint64_t> size, EndCheck* ends)
        : reader(Make(format, std::move(next), size, ends)) {}

    static decltype(reader) Make(BulletinFormat format, ReadBlock next,
                                 std::optional<uint64_t> size, EndCheck* ends) {
        switch (format) {
            case BulletinFormat::OmmCsv:
                return decltype(reader)(std::in_place_type<OmmCsvReader>, std::move(next));
            case BulletinFormat::OmmKvn:
                return decltype(reader)(std::in_place_type<OmmKvnReader>, std::move(next));
            case BulletinFormat::OmmXml:
                return decltype(reader)(std::in_place_type<OmmXmlReader>, std::move(next));
            // JSON has no block form and goes on through the copying adapter; TwoLine also lands
            // here and meets the throw in the other Make.
            default:
                return Make(format, BytesOfBlocks(std::move(next)), size, ends);
        }
    }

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

OmmReader::OmmReader(BulletinFormat format, ReadBlock next, std::optional<uint64_t> size,
                     EndCheck* ends)
    : readers_(std::make_unique<Readers>(format, std::move(next), size, ends)) {}

OmmReader::~OmmReader() = default;
// A reader moved from holds no Readers, so it must not be read again until it is assigned to.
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

namespace {

// A record's texts copied after `texts`.
void AppendRecord(const OmmFieldTexts& record, std::string& texts,
                  std::vector<OmmTextPlaces>& records) {
    OmmTextPlaces& places = records.emplace_back();
    for (size_t field = 0; field < OmmFieldCount; ++field) {
        const std::string_view text = record[field];
        // Offsets stay true when the string grows and moves, as pointers would not; being 32-bit,
        // they need it to stay below 4 GiB. With 100 bytes held, a field of 5 gets place 100 and
        // the next 105. A null view marks a missing field, an empty one keeps a place with length
        // 0.
        places.at[field] = text.data() == nullptr ? OmmNoText : static_cast<uint32_t>(texts.size());
        places.length[field] = static_cast<uint32_t>(text.size());
        texts.append(text);
    }
}

}  // namespace

bool OmmReader::NextRecords(std::string& texts, std::vector<OmmTextPlaces>& records, size_t most) {
    if (OmmXmlReader* xml = std::get_if<OmmXmlReader>(&readers_->reader))
        return xml->NextRecords(texts, records);
    OmmFieldTexts record;
    for (size_t given = 0; given < most; ++given) {
        if (!NextRecord(record))
            return given > 0;
        AppendRecord(record, texts, records);
    }
    return true;
}

bool OmmReader::NextRecord(OmmFieldTexts& texts) {
    return std::visit([&](auto& reader) { return reader.NextRecord(texts); }, readers_->reader);
}

bool TakeRecord(const OmmFieldTexts& texts, ElementSet& set, PassedOverRecords& passed) {
    std::optional<OmmPassOver> why = ElementSetOrReason(texts, set);
    if (!why)
        return true;
    // The count before this record decides, so later reasons never replace the first.
    if (passed.count++ == 0)
        passed.firstReason = PassOverReason(*why);
    return false;
}

}  // namespace velmo
