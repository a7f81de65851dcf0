#include "elements/omm_xml_reader.h"

#include <expat.h>

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "platform/failure.h"

namespace velmo {

namespace {

constexpr int BlockSize = 64 * 1024;

// "ndm:EPOCH" and "EPOCH" both name EPOCH.
std::string_view LocalName(const XML_Char* name) {
    std::string_view text(name);
    size_t colon = text.rfind(':');
    return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

}  // namespace

struct OmmXmlReader::State {
    ReadBytes read;
    XML_Parser parser = nullptr;
    bool ended = false;
    int depth = 0;
    int recordDepth = 0;  // 0 outside a record
    int fieldDepth = 0;   // 0 outside a field element
    bool inSegment = false;
    std::string* fieldText = nullptr;
    OmmRecord current;
    std::deque<OmmRecord> done;

    static void OnStart(void* data, const XML_Char* name, const XML_Char** /*attributes*/) {
        State& state = *static_cast<State*>(data);
        ++state.depth;
        std::string_view local = LocalName(name);
        // A <segment> is a record of its own even inside an <omm> record, which
        // then gives none.
        bool segment = local == "segment" && !state.inSegment;
        if (segment || (local == "omm" && state.recordDepth == 0)) {
            state.recordDepth = state.depth;
            state.inSegment = segment;
            state.fieldDepth = 0;
            state.fieldText = nullptr;
            state.current.Clear();
            return;
        }
        if (state.recordDepth == 0)
            return;
        if (state.fieldDepth != 0)
            return;
        if (std::optional<OmmField> field = OmmFieldOfName(local)) {
            state.fieldDepth = state.depth;
            state.fieldText = &state.current[*field];
            state.fieldText->clear();
        }
    }

    static void OnEnd(void* data, const XML_Char* /*name*/) {
        State& state = *static_cast<State*>(data);
        if (state.depth == state.fieldDepth) {
            state.fieldDepth = 0;
            state.fieldText = nullptr;
        }
        if (state.depth == state.recordDepth) {
            state.recordDepth = 0;
            state.inSegment = false;
            state.done.push_back(std::move(state.current));
        }
        --state.depth;
    }

    static void OnText(void* data, const XML_Char* text, int length) {
        State& state = *static_cast<State*>(data);
        if (state.fieldText != nullptr)
            state.fieldText->append(text, static_cast<size_t>(length));
    }

    [[noreturn]] void Fail() {
        std::string message = "XML: ";
        message += XML_ErrorString(XML_GetErrorCode(parser));
        message += " at line " + std::to_string(XML_GetCurrentLineNumber(parser));
        throw Failure(message);
    }

    // Parses the next block of the file; false once the file has ended.
    bool ParseBlock() {
        if (ended)
            return false;
        void* buffer = XML_GetBuffer(parser, BlockSize);
        if (buffer == nullptr)
            Fail();
        size_t got = read(static_cast<char*>(buffer), BlockSize);
        ended = got == 0;
        if (XML_ParseBuffer(parser, static_cast<int>(got), ended) != XML_STATUS_OK)
            Fail();
        return true;
    }
};

OmmXmlReader::OmmXmlReader(ReadBytes read) : state_(std::make_unique<State>()) {
    state_->read = std::move(read);
    state_->parser = XML_ParserCreate(nullptr);
    if (state_->parser == nullptr)
        throw Failure("XML: out of memory");
    XML_SetUserData(state_->parser, state_.get());
    XML_SetElementHandler(state_->parser, State::OnStart, State::OnEnd);
    XML_SetCharacterDataHandler(state_->parser, State::OnText);
}

OmmXmlReader::~OmmXmlReader() {
    XML_ParserFree(state_->parser);
}

bool OmmXmlReader::NextRecord(OmmRecord& record) {
    while (state_->done.empty()) {
        if (!state_->ParseBlock())
            return false;
    }
    std::swap(record, state_->done.front());
    state_->done.pop_front();
    return true;
}

}  // namespace velmo
