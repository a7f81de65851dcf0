// The module behind json_walk.h: simdjson's On-Demand walk over one value at a time.
// Every C++ exception ends here and leaves as a status.

#include "elements/json_walk.h"

#include <simdjson.h>

#include <new>
#include <optional>
#include <string_view>

#include "elements/json_number.h"
#include "platform/text_rules.h"

namespace {

namespace ondemand = simdjson::ondemand;

static_assert(VELMO_JSON_PADDING >= simdjson::SIMDJSON_PADDING);

// Nesting deeper than this inside a record is a fault, as the parser has it.
constexpr int DeepestNesting = 1024;

// Thrown when the walked call asks to stop; caught at the boundary.
struct Stopped {};

[[noreturn]] void Fail(simdjson::error_code error) {
    throw simdjson::simdjson_error(error);
}

// A number, true, false or null, as written.
void CheckScalarToken(std::string_view token) {
    if (token == "true" || token == "false" || token == "null")
        return;
    if (!velmo::IsJsonNumber(token))
        Fail(token.empty() || token.front() == '-' || velmo::IsDigit(token.front())
                 ? simdjson::NUMBER_ERROR
                 : simdjson::TAPE_ERROR);
}

// The text of a string that holds no backslash, seen as written from the byte after
// its opening quote, so the parser need not copy it out; nothing for one with an
// escape. The parser has found the string's closing quote.
std::optional<std::string_view> PlainStringAt(const char* text) {
    for (size_t i = 0;; ++i) {
        if (text[i] == '"')
            return std::string_view(text, i);
        if (text[i] == '\\')
            return std::nullopt;
    }
}

std::string_view KeyOf(simdjson::simdjson_result<ondemand::field>& member) {
    ondemand::raw_json_string raw = member.key();
    if (std::optional<std::string_view> plain = PlainStringAt(raw.raw()))
        return *plain;
    return member.unescaped_key();
}

// The text of a string value.
std::string_view StringOf(ondemand::value& value) {
    if (std::optional<std::string_view> plain = PlainStringAt(value.raw_json_token().data() + 1))
        return *plain;
    return value.get_string();
}

std::string_view TokenOf(ondemand::value& value) {
    return velmo::TrimEnd(value.raw_json_token(), velmo::BlanksAndLineEnds);
}

struct Walk {
    const VelmoJsonCalls& calls;
    unsigned& valuesWalked;

    void Walked() const {
        if (++valuesWalked >= calls.between) {
            valuesWalked = 0;
            if (calls.walked(calls.context) != 0)
                throw Stopped{};
        }
    }

    // A value no set uses, checked for well-formedness without being converted.
    void CheckValue(ondemand::value value, int depth) const {
        Walked();
        if (depth > DeepestNesting)
            Fail(simdjson::DEPTH_ERROR);
        switch (value.type()) {
            case ondemand::json_type::object: {
                ondemand::object object = value.get_object();
                for (auto member : object) {
                    KeyOf(member);
                    CheckValue(member.value(), depth + 1);
                }
                break;
            }
            case ondemand::json_type::array: {
                ondemand::array array = value.get_array();
                for (auto element : array)
                    CheckValue(element.value(), depth + 1);
                break;
            }
            case ondemand::json_type::string:
                StringOf(value);
                break;
            default:
                CheckScalarToken(TokenOf(value));
                break;
        }
    }

    // Numbers and strings without an escape are seen in the walked bytes, other strings
    // in the parser's buffer.
    void ReadObject(ondemand::object object) const {
        for (auto member : object) {
            Walked();
            std::string_view key = KeyOf(member);
            const int slot = calls.slot(calls.context, key.data(), key.size());
            ondemand::value value = member.value();
            if (slot < 0 || static_cast<size_t>(slot) >= calls.slots) {
                CheckValue(value, 1);
                continue;
            }
            VelmoJsonText& text = calls.texts[slot];
            std::string_view seen;
            switch (value.type()) {
                case ondemand::json_type::string:
                    seen = StringOf(value);
                    text.form = VelmoJsonString;
                    break;
                case ondemand::json_type::number:
                    seen = TokenOf(value);
                    if (!velmo::IsJsonNumber(seen))
                        Fail(simdjson::NUMBER_ERROR);
                    text.form = VelmoJsonNumber;
                    break;
                case ondemand::json_type::null:
                    CheckValue(value, 1);
                    text.form = VelmoJsonNull;
                    break;
                default:
                    CheckValue(value, 1);
                    text.form = VelmoJsonOther;
                    break;
            }
            text.data = seen.data();
            text.size = seen.size();
        }
    }
};

simdjson::error_code FaultOfKind(int kind) {
    switch (kind) {
        case VelmoJsonNumberFault:
            return simdjson::NUMBER_ERROR;
        case VelmoJsonEmptyFault:
            return simdjson::EMPTY;
        case VelmoJsonDepthFault:
            return simdjson::DEPTH_ERROR;
        default:
            return simdjson::TAPE_ERROR;
    }
}

}  // namespace

struct VelmoJsonWalker {
    ondemand::parser parser;
    ondemand::document document;
    unsigned valuesWalked = 0;
};

extern "C" {

VelmoJsonWalker* VelmoJsonOpen(void) {
    return new (std::nothrow) VelmoJsonWalker;
}

void VelmoJsonClose(VelmoJsonWalker* walker) {
    delete walker;
}

int VelmoJsonWalk(VelmoJsonWalker* walker, const char* bytes, size_t length, size_t room,
                  const VelmoJsonCalls* calls, const char** fault) {
    try {
        simdjson::padded_string_view value(bytes, length, room);
        if (simdjson::error_code error = walker->parser.iterate(value).get(walker->document))
            Fail(error);
        const Walk walk{*calls, walker->valuesWalked};
        if (bytes[0] == '{') {
            walk.ReadObject(walker->document.get_object());
        } else if (bytes[0] == '[') {
            ondemand::array array = walker->document.get_array();
            for (auto element : array)
                walk.CheckValue(element.value(), 1);
        } else {
            walker->document.get_string().value();
        }
        return VelmoJsonDone;
    } catch (const simdjson::simdjson_error& error) {
        *fault = simdjson::error_message(error.error());
        return VelmoJsonFault;
    } catch (const Stopped&) {
        return VelmoJsonStopped;
    } catch (const std::bad_alloc&) {
        return VelmoJsonNoMemory;
    } catch (...) {
        *fault = simdjson::error_message(simdjson::UNEXPECTED_ERROR);
        return VelmoJsonFault;
    }
}

const char* VelmoJsonFaultText(int kind) {
    return simdjson::error_message(FaultOfKind(kind));
}

}  // extern "C"
