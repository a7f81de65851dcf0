#include "elements/omm_xml_reader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "elements/omm_element_set.h"
#include "platform/background_thread.h"
#include "platform/failure.h"
#include "platform/libxml2_api.h"
#include "platform/ordered_work.h"

namespace velmo {

namespace {

// The parser is fed blocks this large at most. It cannot be suspended and resumed, so
// a block is parsed whole: what one block gives (its records' texts, no more than its
// bytes) is what is held at once.
constexpr size_t BlockSize = 256 * 1024;
// The bytes the parser may hold unparsed: markup it cannot finish without more of
// the file. An OMM file's longest tag is a few dozen bytes; markup longer than this
// (a tag or comment of megabytes) ends the file as a fault.
constexpr size_t ParserBudget = 4 * 1024 * 1024;

// The deepest nesting of elements taken, the figure the library holds its other parser
// to; an OMM file nests six deep. The push parser itself sets no limit.
constexpr int DeepestNesting = 256;

// What the handlers' `initialized` holds for the first version of the SAX handlers,
// as the library's own xmlSAXVersion sets it.
constexpr unsigned SaxVersion1 = 1;

constexpr const char* TooLong = "markup too long or nested too deep";

// A piece is parsed as the content of an element of its own, whose name means nothing
// to the reader.
constexpr std::string_view PieceStart = "<piece>";
constexpr std::string_view PieceEnd = "</piece>";
// The bytes of the pieces given to the workers and not yet taken, a worker, in pieces'
// sizes: enough for each to have the next piece waiting, and no more, so that records of
// long fields (whose pieces are long) are not held many at a time.
constexpr size_t PiecesAWorker = 2;
// Bytes past a piece's size with no record's start in them (a record of hundreds of
// kilobytes, where one has about one) end the splitting: the rest is parsed where it
// is read.
constexpr size_t LongestRecord = 256 * 1024;
// The most workers worth having: beyond them the run's thread that writes the reports
// is the slower.
constexpr unsigned MostWorkers = 3;
// Fewer workers than this are no quicker than the reader's thread alone, which then
// cuts the pieces, takes their records and makes the sets besides.
constexpr unsigned LeastWorkers = 2;
// A run's own threads: the one that writes the reports and the one that reads.
constexpr unsigned RunThreads = 2;

// Where, from `from` on, an <omm> record's start tag begins: a piece may begin there.
// Its name must be followed by the byte that ends it, so a cut is known only once that
// byte is there too.
size_t CutAt(std::string_view bytes, size_t from) {
    constexpr std::string_view Tag = "<omm";
    for (size_t at = bytes.find(Tag, from); at != std::string_view::npos;
         at = bytes.find(Tag, at + 1)) {
        if (at + Tag.size() >= bytes.size())
            return std::string_view::npos;
        const char after = bytes[at + Tag.size()];
        if (after == '>' || after == '/' || after == ' ' || after == '\t' || after == '\n' ||
            after == '\r')
            return at;
    }
    return std::string_view::npos;
}

// "ndm:EPOCH" and "EPOCH" both name EPOCH, and so does "a:ndm:EPOCH", whose prefix the
// parser takes up to the first colon only.
std::string_view LocalName(const xmlChar* name) {
    std::string_view whole(reinterpret_cast<const char*>(name));
    size_t colon = whole.rfind(':');
    return colon == std::string_view::npos ? whole : whole.substr(colon + 1);
}

// What an element is to the reader, by its name.
enum class NameKind : uint8_t { Other, Segment, Omm, Field };

struct NameMeaning {
    NameKind kind = NameKind::Other;
    OmmField field = OmmField::ObjectName;  // of a Field
};

NameMeaning MeaningOf(const xmlChar* name) {
    const std::string_view local = LocalName(name);
    if (local == "segment")
        return {NameKind::Segment};
    if (local == "omm")
        return {NameKind::Omm};
    if (std::optional<OmmField> field = OmmFieldOfName(local))
        return {NameKind::Field, *field};
    return {};
}

// The parser gives every name from its dictionary, which holds one copy of each name
// for the parser's life, so the meaning of a name seen before is found by its address.
// A file of more names than the table keeps has the rest looked at every time.
class NameMeanings {
  public:
    NameMeaning Of(const xmlChar* name) {
        size_t slot = static_cast<size_t>(
            (reinterpret_cast<uintptr_t>(name) * 0x9E3779B97F4A7C15u) >> (64 - SlotBits));
        for (;; slot = (slot + 1) % Slots) {
            if (names_[slot] == name)
                return meanings_[slot];
            if (names_[slot] == nullptr)
                break;
        }
        const NameMeaning meaning = MeaningOf(name);
        if (kept_ < MostKept) {
            ++kept_;
            names_[slot] = name;
            meanings_[slot] = meaning;
        }
        return meaning;
    }

  private:
    static constexpr int SlotBits = 8;
    static constexpr size_t Slots = size_t{1} << SlotBits;
    // Kept below the slots, so that a search always meets an empty one.
    static constexpr size_t MostKept = Slots / 2;
    std::array<const xmlChar*, Slots> names_{};
    std::array<NameMeaning, Slots> meanings_{};
    size_t kept_ = 0;
};

// Where the parser was when it found a fault: the file's end tells a token or CDATA
// section cut short, or elements never closed, from a token that is wrong.
struct FaultPlace {
    bool atEnd;      // found once the file had ended
    bool openToken;  // the file ended in markup the parser was waiting to finish
    bool openCdata;  // the file ended in a CDATA section
};

// The words of a parser's fault, as they have always been worded here.
const char* FaultWords(const xmlError& error, FaultPlace place) {
    if (place.atEnd && error.code != XML_ERR_TAG_NAME_MISMATCH) {
        if (place.openCdata)
            return "unclosed CDATA section";
        if (place.openToken)
            return "unclosed token";
        if (error.code == XML_ERR_DOCUMENT_END || error.code == XML_ERR_DOCUMENT_EMPTY ||
            error.code == XML_ERR_TAG_NOT_FINISHED)
            return "no element found";
    }
    switch (error.code) {
        case XML_ERR_TAG_NAME_MISMATCH:
            return "mismatched tag";
        case XML_ERR_DOCUMENT_END:
            return "junk after document element";
        case XML_ERR_NAME_TOO_LONG:
            return TooLong;
        case XML_ERR_NO_MEMORY:
            // Mostly the parser's dictionary of names, which holds at most 10 MB of
            // them (a file of millions of different element names), as the budget
            // of the parser's memory has always been told.
            return TooLong;
        case XML_ERR_ATTRIBUTE_REDEFINED:
            return "duplicate attribute";
        case XML_ERR_UNDECLARED_ENTITY:
            return "undefined entity";
        case XML_ERR_INVALID_CHARREF:
        case XML_ERR_INVALID_DEC_CHARREF:
        case XML_ERR_INVALID_HEX_CHARREF:
            return "reference to invalid character number";
        case XML_ERR_INVALID_CHAR:
            // A character reference to no character has this code of its own, told by
            // the name of the parser's function its message begins with.
            if (error.message != nullptr && std::strstr(error.message, "CharRef:") != nullptr)
                return "reference to invalid character number";
            return "not well-formed (invalid token)";
        case XML_ERR_RESERVED_XML_NAME:
            return "XML or text declaration not at start of entity";
        case XML_ERR_XMLDECL_NOT_STARTED:
        case XML_ERR_XMLDECL_NOT_FINISHED:
        case XML_ERR_VERSION_MISSING:
        case XML_ERR_ENCODING_NAME:
            return "XML declaration not well-formed";
        case XML_ERR_UNSUPPORTED_ENCODING:
        case XML_ERR_UNKNOWN_ENCODING:
            return "unknown encoding";
        case XML_ERR_CDATA_NOT_FINISHED:
            return "unclosed CDATA section";
        default:
            return "not well-formed (invalid token)";
    }
}

// For the library's messages that come with no parser to tell (those of its encoding
// conversions): the parser's fault that follows them is the one told.
void Unheard(void* /*context*/, const char* /*message*/, ...) {}

// One field text of a record done: where it lies in the texts held.
struct FieldSpan {
    uint32_t at;
    uint32_t length;
    OmmField field;
};

// Where the record being read holds a field's text in the texts held; a field it has
// not met stands at no place.
constexpr uint32_t NoPlace = UINT32_MAX;
struct OpenText {
    uint32_t at = NoPlace;
    uint32_t length = 0;
};

// What a piece's parse gave: its records, as the reader holds those it parses itself,
// and the lines the parser counted in it; or, where the parse found anything wrong with
// the piece, nothing to take.
struct PieceParse {
    bool taken = false;
    std::string texts;
    std::vector<FieldSpan> spans;
    std::vector<uint32_t> recordEnds;
    int lines = 0;
};

// A piece of the file in its element's tags, and where the first of the file's bytes it
// holds lies in the file.
struct Piece {
    std::string bytes;
    uint64_t from;
};

}  // namespace

struct OmmXmlReader::State {
    // How the parse is split: not yet (until the parser stands where a piece may begin),
    // in pieces, or not at all.
    enum class Split : uint8_t { Deciding, Pieces, Whole };
    using Pieces = OrderedWork<Piece, PieceParse>;

    const Libxml2Api& xml = Libxml2();
    ReadBlock next;
    std::string_view unfed;  // of the block read last, what the parser has not had
    xmlParserCtxtPtr parser = nullptr;
    XmlSplitting splitting;
    Split split = Split::Whole;
    std::unique_ptr<Pieces> pieces;
    Piece cutting{};         // the piece being cut, after its element's start tag
    size_t cutSought = 0;    // where the next cut is sought from in it
    size_t piecesBytes = 0;  // of the pieces given and not taken
    uint64_t readTo = 0;     // where in the file the bytes not yet read begin
    // Where the blocks of the bytes in pieces end in the file: the parser here is fed
    // the bytes it parses after all in the blocks it would have been fed them in, as a
    // CDATA section left open is parsed a little at each.
    std::deque<uint64_t> blockEnds;
    std::string rest;  // the bytes the parser here parses after all, from `restFrom` on
    size_t restAt = 0;
    uint64_t restFrom = 0;
    bool inputEnded = false;         // every byte read is in the pieces
    std::exception_ptr readFailure;  // of the read that ended them, met after them
    bool ended = false;
    FaultPlace place{};                // the fault's place beside the file's end
    std::optional<Failure> failure;    // raised once the records before it are given
    std::optional<std::string> fault;  // the first fault the parser or a handler found
    bool duplicateHeld = false;        // an attribute twice, told at its tag's end
    int depth = 0;
    int recordDepth = 0;  // 0 outside a record
    int fieldDepth = 0;   // 0 outside a field element
    bool inSegment = false;
    NameMeanings names;
    std::optional<OmmField> field;  // the field whose text is being read
    // The texts of the records done and not yet taken, one after another, and after
    // them those of the record being read, written there as the parser gives them;
    // each record done is the spans up to its end.
    std::string texts;
    std::vector<FieldSpan> spans;
    std::vector<uint32_t> recordEnds;
    size_t taken = 0;
    size_t doneEnd = 0;                             // the end of the records done
    std::array<OpenText, OmmFieldCount> current{};  // the record being read

    State(ReadBlock source, XmlSplitting ways) : next(std::move(source)), splitting(ways) {
        // The library writes these to standard error, onto the menus' screen, unless told
        // otherwise; the setting is the calling thread's, so it is made for every parser.
        xml.setGenericErrors(nullptr, Unheard);
        xmlSAXHandler handlers = Handlers();
        parser = xml.createPushParser(&handlers, this, nullptr, 0, nullptr);
        if (parser == nullptr)
            throw Failure::Worded(FailureKind::OutOfMemory, "XML: out of memory");
        xml.useOptions(parser, XML_PARSE_NONET);
        if (splitting.workers > 0 && splitting.pieceBytes > 0)
            split = Split::Deciding;
    }

    ~State() {
        pieces.reset();
        // A declared entity is kept in a document the parser makes for it even when the
        // handlers build none, and the parser leaves that document to its caller to free.
        if (parser->myDoc != nullptr)
            xml.freeDocument(parser->myDoc);
        xml.freeParser(parser);
    }

    State(const State&) = delete;
    State& operator=(const State&) = delete;

    static State& Of(void* data) { return *static_cast<State*>(data); }

    // Names come whole ("ndm:EPOCH"), as the parser does no namespace processing for
    // these handlers: a namespace's bindings change nothing a record holds.
    static void OnStart(void* data, const xmlChar* name, const xmlChar** /*attributes*/) {
        State& state = Of(data);
        if (++state.depth > DeepestNesting) {
            state.Refuse(TooLong);
            return;
        }
        const NameMeaning meaning = state.names.Of(name);
        // A <segment> is a record of its own even inside an <omm> record, which
        // then gives none.
        const bool segment = meaning.kind == NameKind::Segment && !state.inSegment;
        if (segment || (meaning.kind == NameKind::Omm && state.recordDepth == 0)) {
            state.recordDepth = state.depth;
            state.inSegment = segment;
            state.fieldDepth = 0;
            state.field.reset();
            state.texts.resize(state.doneEnd);
            state.current.fill({});
            return;
        }
        if (state.recordDepth == 0 || state.fieldDepth != 0)
            return;
        if (meaning.kind == NameKind::Field) {
            state.fieldDepth = state.depth;
            state.field = meaning.field;
            state.OpenField(meaning.field);
        }
    }

    static void OnEnd(void* data, const xmlChar* /*name*/) {
        State& state = Of(data);
        if (state.depth == state.fieldDepth) {
            state.fieldDepth = 0;
            state.field.reset();
        }
        if (state.depth == state.recordDepth) {
            state.recordDepth = 0;
            state.inSegment = false;
            state.Done();
        }
        --state.depth;
    }

    static void OnText(void* data, const xmlChar* text, int length) {
        State& state = Of(data);
        if (!state.field)
            return;
        OpenText& open = state.current[static_cast<size_t>(*state.field)];
        const size_t taken = std::min(static_cast<size_t>(length), OmmLongestField - open.length);
        state.texts.append(reinterpret_cast<const char*>(text), taken);
        open.length += static_cast<uint32_t>(taken);
    }

    // OMM files declare no entities; refusing them keeps a few bytes from standing
    // for gigabytes of text, and no declaration names a file or address to be read.
    static void OnEntityDeclaration(void* data, const xmlChar* /*name*/, int /*type*/,
                                    const xmlChar* /*publicId*/, const xmlChar* /*systemId*/,
                                    xmlChar* /*content*/) {
        State& state = Of(data);
        state.Refuse("entity declaration refused");
    }

    // Every fault and warning of the parser comes here, so that the library writes
    // nothing to the terminal; the parser has saved what it found as its last error
    // before it calls. Only those that stop the parser count.
    static void OnError(void* data, const char* /*message*/, ...) {
        State& state = Of(data);
        const xmlError& error = state.parser->lastError;
        if (state.fault || error.level < XML_ERR_ERROR || error.domain == XML_FROM_NAMESPACE)
            return;
        if (IsDuplicateAttribute(error)) {
            // Parsed with namespaces, an attribute given twice was found once its tag's
            // whole list of attributes had been read, after any other fault in the list,
            // and told at the line where the list ends; so it is here.
            state.duplicateHeld = true;
            return;
        }
        if (state.duplicateHeld &&
            (error.code == XML_ERR_GT_REQUIRED || error.code == XML_ERR_DOCUMENT_END)) {
            // Faults after the list, which came after the duplicate.
            state.TellDuplicate();
            return;
        }
        const std::string words = FaultWords(error, state.place);
        int line = error.line;
        // Elements never closed are told at the file's last line, past the blanks the
        // parser holds back while it waits for more of the text they may begin.
        if (words == "no element found") {
            const std::string_view unparsed = state.Unparsed();
            line += static_cast<int>(std::count(unparsed.begin(), unparsed.end(), '\n'));
        }
        state.fault = "XML: " + words + " at line " + std::to_string(line);
    }

    // An attribute given twice that is not a namespace's declaration (whose second
    // was found where it stands, namespaces or not).
    static bool IsDuplicateAttribute(const xmlError& error) {
        if (error.code != XML_ERR_ATTRIBUTE_REDEFINED || error.str1 == nullptr)
            return false;
        const std::string_view name = error.str1;
        return name != "xmlns" && !name.starts_with("xmlns:");
    }

    // The duplicate held, told where the parser stands: at the end of its tag, where
    // the parser stops once it has found a fault.
    void TellDuplicate() {
        duplicateHeld = false;
        xmlError duplicate{};
        duplicate.code = XML_ERR_ATTRIBUTE_REDEFINED;
        fault = std::string("XML: ") + FaultWords(duplicate, place) + " at line " +
                std::to_string(xml.lineNumber(parser));
    }

    void Refuse(const char* why) {
        if (!fault)
            fault =
                std::string("XML: ") + why + " at line " + std::to_string(xml.lineNumber(parser));
        xml.stopParser(parser);
    }

    // A field element begins: its text replaces any the record had for it. The field
    // before's text ends where the texts end, so the text it replaces, when it is the
    // last, gives its room back.
    void OpenField(OmmField which) {
        OpenText& open = current[static_cast<size_t>(which)];
        if (open.at != NoPlace && open.at + open.length == texts.size())
            texts.resize(open.at);
        open = {static_cast<uint32_t>(texts.size()), 0};
    }

    // The record read joins the records done; a field whose text is empty is one the
    // record does not have.
    void Done() {
        for (size_t i = 0; i < OmmFieldCount; ++i) {
            if (current[i].length != 0)
                spans.push_back({current[i].at, current[i].length, static_cast<OmmField>(i)});
        }
        recordEnds.push_back(static_cast<uint32_t>(spans.size()));
        doneEnd = texts.size();
    }

    // Every record done has been taken: their room is kept for the next block's. The
    // texts of the record being read, which may run on over many blocks, move to the
    // front, without the texts they replaced, so that they hold no more than its fields.
    void Forget() {
        taken = 0;
        recordEnds.clear();
        spans.clear();
        doneEnd = 0;
        if (recordDepth == 0) {
            texts.clear();
        } else {
            std::array<OpenText*, OmmFieldCount> kept{};
            size_t count = 0;
            for (OpenText& open : current) {
                if (open.at != NoPlace)
                    kept[count++] = &open;
            }
            std::sort(kept.begin(), kept.begin() + count,
                      [](const OpenText* a, const OpenText* b) { return a->at < b->at; });
            size_t end = 0;
            for (size_t i = 0; i < count; ++i) {
                if (kept[i]->length != 0)
                    std::memmove(texts.data() + end, texts.data() + kept[i]->at, kept[i]->length);
                kept[i]->at = static_cast<uint32_t>(end);
                end += kept[i]->length;
            }
            texts.resize(end);
        }
        if (texts.capacity() > 2 * BlockSize)
            std::string(texts).swap(texts);
    }

    // The texts of the records done go to `whole` (empty), storage and all; the texts of
    // the record being read stay, at the front of the storage `whole` had.
    void HandOverTexts(std::string& whole) {
        whole.swap(texts);
        texts.assign(whole, doneEnd);
        for (OpenText& open : current) {
            if (open.at != NoPlace)
                open.at = open.at >= doneEnd ? static_cast<uint32_t>(open.at - doneEnd) : 0;
        }
        whole.resize(doneEnd);
        doneEnd = 0;
        taken = 0;
        spans.clear();
        recordEnds.clear();
    }

    // Parses blocks until a record done is waiting to be taken; false at the end of
    // the file. A failure is thrown once the records before it are taken.
    bool RecordWaiting() {
        while (taken == recordEnds.size()) {
            if (failure)
                throw *failure;
            if (!ParseBlock())
                return false;
        }
        return true;
    }

    // Parses the next block of the file, or takes the next piece's records; false once
    // the file has ended or failed.
    bool ParseBlock() {
        Forget();
        if (split == Split::Pieces)
            return TakePiece();
        if (ended)
            return false;
        // What the parser holds unparsed waits for the end of one piece of markup.
        if (Unparsed().size() > ParserBudget) {
            Refuse(TooLong);
            return Fail();
        }
        std::string_view bytes = NextBytes();
        ended = bytes.empty();
        if (ended)
            place = EndPlace();
        if (split == Split::Deciding && !ended) {
            const size_t cut = CutAt(bytes, 0);
            if (cut != std::string_view::npos && FedApartAlike(bytes.substr(0, cut))) {
                if (!Feed(bytes.substr(0, cut), false))
                    return Fail();
                if (AtPieceStart()) {
                    StartPieces(bytes.substr(cut), readTo - (bytes.size() - cut));
                    return true;
                }
                bytes.remove_prefix(cut);
            }
        }
        return Feed(bytes, ended) || Fail();
    }

    // The parser fed `bytes`; false where it found a fault.
    bool Feed(std::string_view bytes, bool last) {
        xml.parseChunk(parser, bytes.data(), static_cast<int>(bytes.size()), last ? 1 : 0);
        if (duplicateHeld && !fault)
            TellDuplicate();
        return !fault && parser->disableSAX == 0;
    }

    // The bytes the parser is fed next: those it parses after all, then those read, in
    // the blocks they were read in.
    std::string_view NextBytes() {
        if (restAt < rest.size()) {
            while (!blockEnds.empty() && blockEnds.front() <= restFrom)
                blockEnds.pop_front();
            size_t size = std::min(BlockSize, rest.size() - restAt);
            if (!blockEnds.empty())
                size = std::min(size, static_cast<size_t>(blockEnds.front() - restFrom));
            const std::string_view bytes = std::string_view(rest).substr(restAt, size);
            restAt += size;
            restFrom += size;
            return bytes;
        }
        if (!rest.empty()) {
            rest = {};
            restAt = 0;
        }
        if (readFailure)
            std::rethrow_exception(readFailure);
        if (inputEnded)
            return {};
        if (unfed.empty())
            unfed = next();
        const std::string_view bytes = unfed.substr(0, BlockSize);
        unfed.remove_prefix(bytes.size());
        readTo += bytes.size();
        return bytes;
    }

    // Whether the parser, fed `bytes` and then the rest of their block, does as it does
    // fed the block whole. A CDATA section still open where the bytes end is parsed
    // otherwise (a little of it at each feed); the bytes open none, nor a document type's
    // declarations, where the parser has no markup waiting and they hold no "<![" or
    // "<!DOCTYPE".
    bool FedApartAlike(std::string_view bytes) const {
        const bool between =
            parser->instate == XML_PARSER_START || parser->instate == XML_PARSER_MISC ||
            parser->instate == XML_PARSER_PROLOG || parser->instate == XML_PARSER_CONTENT;
        return between && Unparsed().find('<') == std::string_view::npos &&
               bytes.find("<![") == std::string_view::npos &&
               bytes.find("<!DOCTYPE") == std::string_view::npos;
    }

    // Whether the parser stands where a piece parsed as an element's content is read as
    // it would be here: between the records in the file's outermost element, with
    // nothing unparsed but text, its bytes UTF-8 as a piece's are, and no document type
    // declared (whose declarations could change what a piece means).
    bool AtPieceStart() const {
        const xmlParserInputPtr input = parser->input;
        return !fault && !duplicateHeld && parser->disableSAX == 0 &&
               parser->instate == XML_PARSER_CONTENT && parser->inputNr == 1 &&
               parser->nameNr == 1 && depth == 1 && recordDepth == 0 && fieldDepth == 0 &&
               parser->intSubName == nullptr && parser->charset == XML_CHAR_ENCODING_UTF8 &&
               input != nullptr && input->buf != nullptr && input->buf->encoder == nullptr &&
               parser->version != nullptr &&
               std::strcmp(reinterpret_cast<const char*>(parser->version), "1.0") == 0 &&
               Unparsed().find_first_of("<&") == std::string_view::npos;
    }

    // From here on the file goes to the workers in pieces, the first beginning `bytes`,
    // which lie in the file from `from` on, up to the end of the block fed last.
    void StartPieces(std::string_view bytes, uint64_t from) {
        try {
            pieces = std::make_unique<Pieces>(splitting.workers, ParsePiece);
        } catch (const Failure&) {
            // No thread to be had: the file is parsed here, as it is without workers.
            split = Split::Whole;
            rest.assign(bytes);
            restAt = 0;
            restFrom = from;
            return;
        }
        split = Split::Pieces;
        blockEnds.push_back(readTo);
        cutting.bytes.assign(PieceStart);
        cutting.bytes.append(bytes);
        cutting.from = from;
        cutSought = 0;
        CutPieces();
    }

    // Gives the workers every piece the bytes cut hold.
    void CutPieces() {
        while (split == Split::Pieces && cutting.bytes.size() > splitting.pieceBytes) {
            // A piece holds a record's start at least.
            const size_t cut = CutAt(
                cutting.bytes, std::max({cutSought, splitting.pieceBytes, PieceStart.size() + 1}));
            if (cut == std::string_view::npos) {
                cutSought = cutting.bytes.size() - std::min(cutting.bytes.size(), size_t{4});
                if (cutting.bytes.size() > splitting.pieceBytes + LongestRecord)
                    ParseTheRestHere({});
                return;
            }
            Piece piece = std::move(cutting);
            cutting.bytes.assign(PieceStart);
            cutting.bytes.append(piece.bytes, cut);
            cutting.from = piece.from + (cut - PieceStart.size());
            piece.bytes.resize(cut);
            piece.bytes.append(PieceEnd);
            piecesBytes += piece.bytes.size();
            pieces->Give(std::move(piece));
            cutSought = 0;
        }
    }

    // Reads the next block into the piece being cut, noting where its feeds would end.
    void ReadIntoPieces() {
        std::string_view bytes;
        try {
            bytes = unfed.empty() ? next() : unfed;
            unfed = {};
        } catch (const Failure&) {
            // Met, as where the file is parsed whole, once the records before it are given.
            readFailure = std::current_exception();
            inputEnded = true;
            return;
        }
        if (bytes.empty()) {
            inputEnded = true;
            return;
        }
        for (size_t fed = 0; fed < bytes.size();) {
            fed += std::min(BlockSize, bytes.size() - fed);
            blockEnds.push_back(readTo + fed);
        }
        readTo += bytes.size();
        cutting.bytes.append(bytes);
        CutPieces();
    }

    // The records of the next piece, once the workers have it; at the end of the pieces,
    // or at one the workers could not be sure of, the parser here reads on.
    bool TakePiece() {
        while (!inputEnded && split == Split::Pieces &&
               piecesBytes < PiecesAWorker * splitting.workers * splitting.pieceBytes)
            ReadIntoPieces();
        if (split != Split::Pieces)
            return ParseBlock();
        if (pieces->Waiting() == 0) {
            ParseTheRestHere({});
            return ParseBlock();
        }
        auto [piece, parse] = pieces->TakeOldest();
        piecesBytes -= piece.bytes.size();
        if (!parse.taken) {
            ParseTheRestHere(std::move(piece));
            return ParseBlock();
        }
        const uint64_t pieceEnd =
            piece.from + (piece.bytes.size() - PieceStart.size() - PieceEnd.size());
        while (!blockEnds.empty() && blockEnds.front() < pieceEnd)
            blockEnds.pop_front();
        texts.swap(parse.texts);
        spans.swap(parse.spans);
        recordEnds.swap(parse.recordEnds);
        doneEnd = texts.size();
        taken = 0;
        if (splitting.piecesTaken != nullptr)
            ++*splitting.piecesTaken;
        // The parser here reads on after the piece's lines, as if it had read them.
        parser->input->line += parse.lines;
        return true;
    }

    // The parser here reads on from `piece` (where it has bytes, the one the workers
    // could not be sure of), then every piece given after it and the bytes being cut, as
    // the one run of bytes they are in the file.
    void ParseTheRestHere(Piece piece) {
        std::vector<Piece> after = pieces->TakeBackJobs();
        restFrom =
            piece.bytes.empty() ? (after.empty() ? cutting.from : after.front().from) : piece.from;
        if (piece.bytes.empty() && after.empty()) {
            // Only the bytes being cut: they are the run, as they lie.
            rest = std::move(cutting.bytes);
            restAt = PieceStart.size();
        } else {
            rest.clear();
            restAt = 0;
            const auto append = [&](const std::string& bytes, size_t endTag) {
                rest.append(bytes, PieceStart.size(), bytes.size() - PieceStart.size() - endTag);
            };
            if (!piece.bytes.empty())
                append(piece.bytes, PieceEnd.size());
            for (const Piece& given : after)
                append(given.bytes, PieceEnd.size());
            append(cutting.bytes, 0);
        }
        cutting.bytes.clear();
        pieces.reset();
        piecesBytes = 0;
        split = Split::Whole;
    }

    // A piece parsed on a worker's thread, as the content of its own element. Taken only
    // when the parse finds no fault and ends where it began, outside every record: the
    // parser here, standing there too, would then read the same records from it.
    static PieceParse ParsePiece(Piece& piece) noexcept {
        PieceParse parse;
        try {
            State state(ReadBlock{}, XmlSplitting{});
            // Fed a block at a time, as the parser then holds no more of it than a block.
            for (std::string_view unparsed = piece.bytes; !unparsed.empty();) {
                const std::string_view bytes = unparsed.substr(0, BlockSize);
                unparsed.remove_prefix(bytes.size());
                if (!state.Feed(bytes, unparsed.empty()))
                    return parse;
            }
            if (state.depth != 0 || state.recordDepth != 0)
                return parse;
            parse.taken = true;
            parse.texts = std::move(state.texts);
            parse.spans = std::move(state.spans);
            parse.recordEnds = std::move(state.recordEnds);
            parse.lines = state.xml.lineNumber(state.parser) - 1;
        } catch (...) {
            // Parsed where it is read, the piece meets whatever this was.
            parse = {};
        }
        return parse;
    }

    // Where the file ends, as the parser holds it before it is told of the end.
    FaultPlace EndPlace() const {
        return {true, Unparsed().starts_with('<'), parser->instate == XML_PARSER_CDATA_SECTION};
    }

    // The bytes the parser holds and has not parsed yet.
    std::string_view Unparsed() const {
        const xmlParserInputPtr input = parser->input;
        if (input == nullptr || input->cur == nullptr)
            return {};
        return {reinterpret_cast<const char*>(input->cur),
                static_cast<size_t>(input->end - input->cur)};
    }

    // Keeps the failure for when the records the parser gave before it are taken.
    bool Fail() {
        if (!fault)
            fault = "XML: not well-formed (invalid token) at line " +
                    std::to_string(xml.lineNumber(parser));
        failure = Failure::Worded(FailureKind::BadBulletin, *fault);
        ended = true;
        return true;
    }

    // The handlers the parser calls, and no others: it has no way to load an external
    // subset or entity, or to look an entity up, and is told never to use the network.
    static xmlSAXHandler Handlers() {
        xmlSAXHandler handlers{};
        // Handlers of the first SAX version: the parser then calls startElement and
        // endElement with names whole ("ndm:EPOCH") and does no namespace processing,
        // which costs it a tenth of its time and changes nothing a record holds. Its
        // faults and warnings then come to error and warning, not to serror.
        handlers.initialized = SaxVersion1;
        handlers.startElement = OnStart;
        handlers.endElement = OnEnd;
        handlers.characters = OnText;
        handlers.ignorableWhitespace = OnText;
        handlers.cdataBlock = OnText;
        handlers.entityDecl = OnEntityDeclaration;
        handlers.warning = OnError;
        handlers.error = OnError;
        handlers.fatalError = OnError;
        return handlers;
    }
};

namespace {

// The bytes read into a block of the reader's own, for a parser that copies them.
ReadBlock BlocksOfBytes(ReadBytes read) {
    auto block = std::make_shared<std::vector<char>>(BlockSize);
    return [read = std::move(read), block] {
        return std::string_view(block->data(), read(block->data(), block->size()));
    };
}

}  // namespace

OmmXmlReader::OmmXmlReader(ReadBytes read, XmlSplitting splitting)
    : OmmXmlReader(BlocksOfBytes(std::move(read)), splitting) {}

OmmXmlReader::OmmXmlReader(ReadBlock next, XmlSplitting splitting)
    : state_(std::make_unique<State>(std::move(next), splitting)) {}

OmmXmlReader::~OmmXmlReader() = default;

XmlSplitting MachineXmlSplitting() {
    const unsigned processors = UsableProcessors();
    const unsigned spare = processors > RunThreads ? processors - RunThreads : 0;
    XmlSplitting splitting;
    splitting.workers = spare >= LeastWorkers ? std::min(spare, MostWorkers) : 0;
    return splitting;
}

bool OmmXmlReader::NextRecords(std::string& texts, std::vector<OmmTextPlaces>& records) {
    State& state = *state_;
    if (!state.RecordWaiting())
        return false;
    const bool handedOver = texts.empty();
    const size_t base = handedOver ? 0 : texts.size();
    for (; state.taken < state.recordEnds.size(); ++state.taken) {
        OmmTextPlaces& places = records.emplace_back();
        places.at.fill(OmmNoText);
        places.length.fill(0);
        const size_t from = state.taken == 0 ? 0 : state.recordEnds[state.taken - 1];
        for (size_t i = from; i < state.recordEnds[state.taken]; ++i) {
            const FieldSpan& span = state.spans[i];
            places.at[static_cast<size_t>(span.field)] = static_cast<uint32_t>(base + span.at);
            places.length[static_cast<size_t>(span.field)] = span.length;
        }
    }
    if (handedOver)
        state.HandOverTexts(texts);
    else
        texts.append(state.texts, 0, state.doneEnd);
    return true;
}

bool OmmXmlReader::NextRecord(OmmFieldTexts& texts) {
    State& state = *state_;
    if (!state.RecordWaiting())
        return false;
    texts = {};
    const size_t from = state.taken == 0 ? 0 : state.recordEnds[state.taken - 1];
    const size_t to = state.recordEnds[state.taken++];
    for (size_t i = from; i < to; ++i) {
        const FieldSpan& span = state.spans[i];
        texts[static_cast<size_t>(span.field)] =
            std::string_view(state.texts).substr(span.at, span.length);
    }
    return true;
}

}  // namespace velmo
