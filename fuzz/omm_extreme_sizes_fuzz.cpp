// OMM bulletins with fields, values, names and runs of extreme sizes through the OMM
// readers, made as they are read so that a field of 16 MiB costs the input three
// bytes. The first byte picks the format; in the rest, byte 0xFF, a filler byte and a
// size byte stand for a run of the filler of 2^(size % 25) bytes, and every other
// byte stands for itself. Reading ends or fails with Failure, never otherwise, and
// the memory the reader holds stays within its bound however long a run is: a few
// MiB for the streamed formats (CSV, KVN, XML), a small multiple of the file for
// JSON, which is held whole. `make fuzz` runs it under a memory limit as well
// (fuzz/omm_extreme_sizes_fuzz.options).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "elements/omm_reader.h"
#include "fuzz_check.h"
#include "heap_in_use.h"
#include "platform/failure.h"

using velmo::BulletinFormat;
using velmo::fuzzing::Require;

namespace {

constexpr size_t MaxInput = 4096;
constexpr uint8_t RunMark = 0xFF;
constexpr unsigned LargestRunExponent = 24;
// What a bulletin may come to in all: the streamed formats are read through, JSON
// is held whole (with the parser's room for its largest value). A streamed reader
// that held one whole run of the largest size would pass its bound.
constexpr size_t LargestStreamed = size_t{24} << 20;
constexpr size_t LargestHeld = size_t{8} << 20;
constexpr size_t StreamedBound = size_t{12} << 20;
constexpr size_t HeldBoundPerByte = 8;

constexpr BulletinFormat Formats[] = {BulletinFormat::OmmXml, BulletinFormat::OmmJson,
                                      BulletinFormat::OmmCsv, BulletinFormat::OmmKvn};

struct Piece {
    std::string_view bytes;  // given as they stand, or
    char filler = 0;         // `count` of this
    size_t count = 0;
};

std::vector<Piece> PiecesOf(std::string_view text, size_t largest, size_t& total) {
    std::vector<Piece> pieces;
    total = 0;
    size_t start = 0;
    auto literal = [&](size_t end) {
        if (end > start) {
            pieces.push_back({text.substr(start, end - start)});
            total += end - start;
        }
    };
    for (size_t at = 0; at < text.size(); ++at) {
        if (static_cast<uint8_t>(text[at]) != RunMark || at + 2 >= text.size())
            continue;
        literal(at);
        size_t count = size_t{1} << (static_cast<uint8_t>(text[at + 2]) % (LargestRunExponent + 1));
        count = std::min(count, largest - std::min(largest, total));
        if (count > 0)
            pieces.push_back({{}, text[at + 1], count});
        total += count;
        at += 2;
        start = at + 1;
    }
    literal(text.size());
    return pieces;
}

velmo::ReadBytes BytesOf(std::vector<Piece> pieces) {
    struct Stream {
        std::vector<Piece> pieces;
        size_t piece = 0;
        size_t at = 0;
    };
    auto stream = std::make_shared<Stream>(Stream{std::move(pieces)});
    return [stream](char* buffer, size_t capacity) {
        Stream& s = *stream;
        size_t given = 0;
        while (given < capacity && s.piece < s.pieces.size()) {
            const Piece& piece = s.pieces[s.piece];
            const size_t length = piece.count > 0 ? piece.count : piece.bytes.size();
            const size_t n = std::min(capacity - given, length - s.at);
            if (piece.count > 0)
                std::memset(buffer + given, piece.filler, n);
            else
                std::memcpy(buffer + given, piece.bytes.data() + s.at, n);
            given += n;
            s.at += n;
            if (s.at == length) {
                ++s.piece;
                s.at = 0;
            }
        }
        return given;
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > MaxInput)
        return 0;
    const BulletinFormat format = Formats[data[0] % 4];
    const bool held = format == BulletinFormat::OmmJson;
    size_t total = 0;
    std::vector<Piece> pieces =
        PiecesOf(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1),
                 held ? LargestHeld : LargestStreamed, total);
    const size_t bound = held ? HeldBoundPerByte * total + StreamedBound : StreamedBound;

    const size_t before = velmo::fuzzing::HeapInUse();
    auto withinBound = [&] {
        const size_t now = velmo::fuzzing::HeapInUse();
        return now < before || now - before <= bound;
    };
    try {
        velmo::OmmReader reader(format, BytesOf(std::move(pieces)));
        velmo::ElementSet set;
        while (reader.NextSet(set))
            Require(withinBound(), "a reader holds no more than its bound");
        Require(withinBound(), "a reader holds no more than its bound at the end");
    } catch (const velmo::Failure&) {
        Require(held || format == BulletinFormat::OmmXml, "only XML and JSON files fail");
    }
    return 0;
}
