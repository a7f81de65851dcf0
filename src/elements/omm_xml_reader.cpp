#include "elements/omm_xml_reader.h"

#include <expat.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "elements/omm_element_set.h"
#include "platform/failure.h"

namespace velmo {

namespace {

// Blocks this large keep the parser's own cost of each call small; the parser is
// suspended once a few records are done, so what is held stays the same.
constexpr int BlockSize = 1024 * 1024;
// The records gathered before the parser is suspended for them to be taken.
constexpr size_t RecordsAtOnce = 64;
// The room a kept record's text may hold on to between records.
constexpr size_t KeptTextRoom = 256;
// What the parser may hold at once: its block, the markup it has not finished and
// its tables. An OMM file needs a small part of this; markup that needs more (a tag
// of megabytes, elements nested by the hundred thousand) ends the file as a fault.
constexpr size_t ParserBudget = 4 * 1024 * 1024;

// "ndm:EPOCH" and "EPOCH" both name EPOCH; one pass over the name.
std::string_view LocalName(const XML_Char* name) {
    const XML_Char* local = name;
    const XML_Char* at = name;
    for (; *at != 0; ++at) {
        if (*at == ':')
            local = at + 1;
    }
    return {local, static_cast<size_t>(at - local)};
}

// The memory one parser holds, kept within ParserBudget. Expat's allocation calls
// carry no context, so the parser being called is named for the length of each call
// (ChargedTo), and every block remembers whom it was charged to.
struct ParserMemory {
    size_t used = 0;
    bool exceeded = false;
};

thread_local ParserMemory* chargedMemory = nullptr;

class ChargedTo {
  public:
    explicit ChargedTo(ParserMemory& memory) : previous_(chargedMemory) { chargedMemory = &memory; }
    ~ChargedTo() { chargedMemory = previous_; }
    ChargedTo(const ChargedTo&) = delete;
    ChargedTo& operator=(const ChargedTo&) = delete;

  private:
    ParserMemory* previous_;
};

struct alignas(std::max_align_t) BlockHeader {
    ParserMemory* owner;
    size_t size;
};

bool Charge(ParserMemory* owner, size_t more) {
    if (owner == nullptr)
        return true;
    if (more > ParserBudget - std::min(owner->used, ParserBudget)) {
        owner->exceeded = true;
        return false;
    }
    owner->used += more;
    return true;
}

void* BudgetMalloc(size_t size) {
    ParserMemory* owner = chargedMemory;
    if (!Charge(owner, size))
        return nullptr;
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (header == nullptr) {
        if (owner != nullptr)
            owner->used -= size;
        return nullptr;
    }
    *header = {owner, size};
    return header + 1;
}

void BudgetFree(void* block) {
    if (block == nullptr)
        return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    if (header->owner != nullptr)
        header->owner->used -= header->size;
    std::free(header);
}

void* BudgetRealloc(void* block, size_t size) {
    if (block == nullptr)
        return BudgetMalloc(size);
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    const BlockHeader old = *header;
    if (size > old.size && !Charge(old.owner, size - old.size))
        return nullptr;
    auto* moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
    if (moved == nullptr) {
        if (size > old.size && old.owner != nullptr)
            old.owner->used -= size - old.size;
        return nullptr;
    }
    if (size < old.size && old.owner != nullptr)
        old.owner->used -= old.size - size;
    moved->size = size;
    return moved + 1;
}

const XML_Memory_Handling_Suite BudgetSuite = {BudgetMalloc, BudgetRealloc, BudgetFree};

}  // namespace

struct OmmXmlReader::State {
    ReadBytes read;
    ParserMemory memory;
    XML_Parser parser = nullptr;
    bool ended = false;
    bool suspended = false;          // the parser stopped for its records, its block unfinished
    std::optional<Failure> failure;  // raised once the records before it are given
    const char* refusal = nullptr;   // why a handler stopped the parser
    int depth = 0;
    int recordDepth = 0;  // 0 outside a record
    int fieldDepth = 0;   // 0 outside a field element
    bool inSegment = false;
    // The field whose text is being read, of the record read into done[count].
    std::optional<OmmField> field;
    // Records done and not yet taken, done[taken, count), then the one being read;
    // each is read in place and its texts' storage kept for the records after it.
    std::vector<OmmRecord> done = std::vector<OmmRecord>(RecordsAtOnce);
    size_t count = 0;
    size_t taken = 0;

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
            state.field.reset();
            // A handler may still follow a stop, so there is room for a record more.
            if (state.count == state.done.size())
                state.done.emplace_back();
            state.done[state.count].Clear();
            return;
        }
        if (state.recordDepth == 0)
            return;
        if (state.fieldDepth != 0)
            return;
        if (std::optional<OmmField> field = OmmFieldOfName(local)) {
            state.fieldDepth = state.depth;
            state.field = field;
            state.done[state.count][*field].clear();
        }
    }

    static void OnEnd(void* data, const XML_Char* /*name*/) {
        State& state = *static_cast<State*>(data);
        if (state.depth == state.fieldDepth) {
            state.fieldDepth = 0;
            state.field.reset();
        }
        if (state.depth == state.recordDepth) {
            state.recordDepth = 0;
            state.inSegment = false;
            if (++state.count == RecordsAtOnce)
                XML_StopParser(state.parser, XML_TRUE);
        }
        --state.depth;
    }

    static void OnText(void* data, const XML_Char* text, int length) {
        State& state = *static_cast<State*>(data);
        if (!state.field)
            return;
        std::string& field = state.done[state.count][*state.field];
        if (field.size() >= OmmLongestField)
            return;
        field.append(text, std::min(static_cast<size_t>(length), OmmLongestField - field.size()));
    }

    // OMM files declare no entities; refusing them keeps a few bytes from standing
    // for gigabytes of text.
    static void OnEntityDeclaration(void* data, const XML_Char* /*name*/, int /*parameter*/,
                                    const XML_Char* /*value*/, int /*length*/,
                                    const XML_Char* /*base*/, const XML_Char* /*system*/,
                                    const XML_Char* /*public*/, const XML_Char* /*notation*/) {
        State& state = *static_cast<State*>(data);
        state.refusal = "entity declaration refused";
        XML_StopParser(state.parser, XML_FALSE);
    }

    Failure FailureNow() const {
        std::string message = "XML: ";
        if (refusal != nullptr)
            message += refusal;
        else if (memory.exceeded)
            message += "markup too long or nested too deep";
        else
            message += XML_ErrorString(XML_GetErrorCode(parser));
        message += " at line " + std::to_string(XML_GetCurrentLineNumber(parser));
        return Failure::Worded(FailureKind::BadBulletin, message);
    }

    // The records' storage is kept for texts of the usual few dozen characters only,
    // so that records once cut at OmmLongestField leave no room held behind them.
    // The record being read, which the block before left open, is kept whole.
    void ReleaseLongTexts(size_t from) {
        for (size_t i = from; i < done.size(); ++i) {
            for (std::string& text : done[i].Values) {
                if (text.capacity() > KeptTextRoom)
                    std::string().swap(text);
            }
        }
    }

    // Parses on: the rest of a block the parser was suspended in, else the next
    // block of the file; false once the file has ended or failed.
    bool ParseBlock() {
        // Every record done has been taken; one being read moves to the front.
        const bool open = recordDepth != 0;
        if (open && count != 0)
            std::swap(done[0], done[count]);
        count = 0;
        taken = 0;
        ReleaseLongTexts(open ? 1 : 0);
        ChargedTo charged(memory);
        XML_Status status;
        if (suspended) {
            status = XML_ResumeParser(parser);
        } else {
            if (ended)
                return false;
            void* buffer = XML_GetBuffer(parser, BlockSize);
            if (buffer == nullptr)
                return Fail();
            size_t got = read(static_cast<char*>(buffer), BlockSize);
            ended = got == 0;
            status = XML_ParseBuffer(parser, static_cast<int>(got), ended);
        }
        suspended = status == XML_STATUS_SUSPENDED;
        if (status == XML_STATUS_ERROR)
            return Fail();
        return true;
    }

    // Keeps the failure for when the records the parser gave before it are taken.
    bool Fail() {
        failure = FailureNow();
        ended = true;
        suspended = false;
        return true;
    }
};

OmmXmlReader::OmmXmlReader(ReadBytes read) : state_(std::make_unique<State>()) {
    state_->read = std::move(read);
    {
        ChargedTo charged(state_->memory);
        state_->parser = XML_ParserCreate_MM(nullptr, &BudgetSuite, nullptr);
    }
    if (state_->parser == nullptr)
        throw Failure::Worded(FailureKind::OutOfMemory, "XML: out of memory");
    XML_SetUserData(state_->parser, state_.get());
    XML_SetElementHandler(state_->parser, State::OnStart, State::OnEnd);
    XML_SetCharacterDataHandler(state_->parser, State::OnText);
    XML_SetEntityDeclHandler(state_->parser, State::OnEntityDeclaration);
}

OmmXmlReader::~OmmXmlReader() {
    XML_ParserFree(state_->parser);
}

bool OmmXmlReader::NextRecord(OmmFieldTexts& texts) {
    State& state = *state_;
    while (state.taken == state.count) {
        if (state.failure)
            throw *state.failure;
        if (!state.ParseBlock())
            return false;
    }
    texts = TextsOf(state.done[state.taken++]);
    return true;
}

}  // namespace velmo
