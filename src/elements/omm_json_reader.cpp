#include "elements/omm_json_reader.h"

#include <simdjson.h>

#include <string>
#include <string_view>

#include "platform/failure.h"

namespace velmo {

namespace {

namespace ondemand = simdjson::ondemand;

constexpr size_t BlockSize = 64 * 1024;
// Marks a value that is neither a number nor a string, so the record is skipped.
constexpr std::string_view NoNumber = "?";

[[noreturn]] void Fail(simdjson::error_code error) {
    throw Failure(std::string("JSON: ") + simdjson::error_message(error));
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

void ReadObject(ondemand::object object, OmmRecord& record) {
    for (auto member : object) {
        std::string_view key = member.unescaped_key();
        std::optional<OmmField> field = OmmFieldOfName(key);
        if (!field)
            continue;
        ondemand::value value = member.value();
        std::string& text = record[*field];
        switch (value.type()) {
            case ondemand::json_type::string:
                text.assign(std::string_view(value.get_string()));
                break;
            case ondemand::json_type::number:
                text.assign(TrimBlanks(value.raw_json_token()));
                break;
            case ondemand::json_type::null:
                text.clear();
                break;
            default:
                text.assign(NoNumber);
                break;
        }
    }
}

}  // namespace

struct OmmJsonReader::State {
    enum class Stage { Unread, Array, Single, Done };

    ReadBytes read;
    Stage stage = Stage::Unread;
    std::string text;
    size_t start = 0;
    ondemand::parser parser;
    ondemand::document document;
    ondemand::array_iterator at;
    ondemand::array_iterator end;

    void ReadWholeFile() {
        size_t size = 0;
        for (;;) {
            if (text.size() < size + BlockSize)
                text.resize(std::max(text.size() * 2, size + BlockSize));
            size_t got = read(text.data() + size, BlockSize);
            if (got == 0)
                break;
            size += got;
        }
        text.resize(size);
        text.reserve(size + simdjson::SIMDJSON_PADDING);
        if (text.starts_with("\xEF\xBB\xBF"))
            start = 3;
    }

    simdjson::padded_string_view Padded() const {
        return simdjson::padded_string_view(text.data() + start, text.size() - start,
                                            text.capacity() - start);
    }

    // Checks the whole file before any record is given, then begins to walk it.
    void Load() {
        ReadWholeFile();
        {
            simdjson::dom::parser checker;
            simdjson::error_code error =
                checker.parse(text.data() + start, text.size() - start, false).error();
            if (error)
                Fail(error);
        }
        if (simdjson::error_code error = parser.iterate(Padded()).get(document))
            Fail(error);
        switch (document.type()) {
            case ondemand::json_type::array: {
                ondemand::array array = document.get_array();
                at = array.begin();
                end = array.end();
                stage = Stage::Array;
                break;
            }
            case ondemand::json_type::object:
                stage = Stage::Single;
                break;
            default:
                stage = Stage::Done;
                break;
        }
    }

    bool Next(OmmRecord& record) {
        if (stage == Stage::Unread)
            Load();
        if (stage == Stage::Single) {
            stage = Stage::Done;
            record.Clear();
            ReadObject(document.get_object(), record);
            return true;
        }
        while (stage == Stage::Array && at != end) {
            ondemand::value element = *at;
            bool isObject = element.type() == ondemand::json_type::object;
            if (isObject) {
                record.Clear();
                ReadObject(element.get_object(), record);
            }
            ++at;
            if (isObject)
                return true;
        }
        stage = Stage::Done;
        return false;
    }
};

OmmJsonReader::OmmJsonReader(ReadBytes read) : state_(std::make_unique<State>()) {
    state_->read = std::move(read);
}

OmmJsonReader::~OmmJsonReader() = default;

bool OmmJsonReader::NextRecord(OmmRecord& record) {
    try {
        return state_->Next(record);
    } catch (const simdjson::simdjson_error& error) {
        Fail(error.error());
    }
}

}  // namespace velmo
