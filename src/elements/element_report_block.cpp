#include "elements/element_report_block.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "elements/element_report_layout.h"
#include "elements/element_report_values.h"
#include "elements/element_report_walk.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

constexpr std::string_view CrLf = "\r\n";
constexpr std::string_view Lf = "\n";

// Whether a byte of a word is a control character (below 32): the word less 32 in
// every byte borrows into a byte's top bit only there (bytes of 128 and above are
// printable and masked off by ~word).
template <class Word>
constexpr bool HasControl(Word word) {
    constexpr Word Ones = static_cast<Word>(0x0101010101010101);
    constexpr Word TopBits = static_cast<Word>(0x8080808080808080);
    return static_cast<Word>((word - Ones * 32) & ~word & TopBits) != 0;
}
static_assert(!HasControl<uint32_t>(0x20207e41) && HasControl<uint32_t>(0x41411f41));
static_assert(!HasControl<uint64_t>(0xff80a07f20414243) &&
              HasControl<uint64_t>(0x4141414141414100));

// Copies a field of exactly Width bytes and answers whether it is printable
// throughout. The report's fields are short: two overlapping words of fixed size
// cover every width from 4 to 16.
template <size_t Width>
bool CopyPrintable(char* to, const char* from) {
    if constexpr (Width >= 8 && Width <= 16) {
        uint64_t head = 0;
        uint64_t tail = 0;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + Width - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + Width - 8, &tail, 8);
        return !HasControl(head) && !HasControl(tail);
    } else if constexpr (Width >= 4 && Width < 8) {
        uint32_t head = 0;
        uint32_t tail = 0;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + Width - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + Width - 4, &tail, 4);
        return !HasControl(head) && !HasControl(tail);
    } else {
        std::memcpy(to, from, Width);
        return PrintableCount(std::string_view(from, Width)) == static_cast<int>(Width);
    }
}

// Copies a text of the report's usual few characters without a library call: two
// overlapping copies of fixed size cover every length from 4 to 16.
void CopyShort(char* to, std::string_view text) {
    const char* from = text.data();
    size_t size = text.size();
    if (size >= 8 && size <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size < 4) {
        for (size_t i = 0; i < size; ++i)
            to[i] = from[i];
    } else {
        std::memcpy(to, from, size);
    }
}

constexpr char Blanks[80 + 1] =
    "                                                                                ";

// The walk's sink for a block: one report as it is built, in a buffer on the stack
// that goes into the text at the end, or when it is full, or when a failure leaves
// the report unfinished.
class Line {
  public:
    Line(std::string& text, std::string_view lineEnd) : text_(text), lineEnd_(lineEnd) {}
    ~Line() { Flush(); }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    void Text(std::string_view text) {
        if (text.size() > LongText) {
            Flush();
            text_.append(text);
            return;
        }
        Room(text.size());
        CopyShort(at_, text);
        at_ += text.size();
    }
    void Blanks(int count) {
        size_t blanks = count > 0 ? static_cast<size_t>(count) : 0;
        if (blanks > LongText) {
            Flush();
            text_.append(blanks, ' ');
            return;
        }
        Room(blanks);
        std::memcpy(at_, velmo::Blanks, sizeof velmo::Blanks - 1);  // the rest is overwritten
        if (blanks > sizeof velmo::Blanks - 1)
            std::memset(at_, ' ', blanks);
        at_ += blanks;
    }
    void EndLine() {
        Room(lineEnd_.size());
        std::memcpy(at_, lineEnd_.data(), lineEnd_.size());
        at_ += lineEnd_.size();
    }

    // Room for `size` bytes (at most LongText) written straight into the buffer;
    // Keep then says where the bytes to keep end.
    char* Claim(size_t size) {
        Room(size);
        return at_;
    }
    void Keep(char* end) { at_ = end; }

    // Longer texts go straight into the text.
    static constexpr size_t LongText = 1024;

  private:
    // Room for `size` (at most LongText) more bytes and a fixed copy of the blanks.
    void Room(size_t size) {
        if (static_cast<size_t>(buffer_ + sizeof buffer_ - at_) < size + sizeof velmo::Blanks)
            Flush();
    }
    void Flush() {
        text_.append(buffer_, static_cast<size_t>(at_ - buffer_));
        at_ = buffer_;
    }

    std::string& text_;
    std::string_view lineEnd_;
    char buffer_[4096];
    char* at_ = buffer_;
};

// The stretches of whole rows that are laid out once: rows whose pieces are all
// fixed texts, moves, line ends and values of a width known ahead (SettledWidth).
// The values' places are left blank, to be filled in for each set.
constexpr bool IsSettled(const ReportPiece& piece) {
    switch (piece.kind) {
        case PieceKind::Text:
        case PieceKind::TabTo:
        case PieceKind::EndLine:
            return true;
        case PieceKind::Field:
        case PieceKind::EpochDate:
            return SettledWidth(piece) > 0;
        default:
            return false;
    }
}

struct PieceRange {
    size_t first = 0;
    size_t end = 0;
};

struct StretchRanges {
    std::array<PieceRange, ReportPieceCount> ranges{};
    size_t count = 0;
};

consteval StretchRanges FindStretches() {
    StretchRanges found;
    size_t rowStart = 0;
    bool settled = true;
    for (size_t i = 0; i < ReportPieceCount; ++i) {
        settled = settled && IsSettled(ReportLayout[i]);
        if (ReportLayout[i].kind != PieceKind::EndLine)
            continue;
        if (settled) {
            if (found.count > 0 && found.ranges[found.count - 1].end == rowStart)
                found.ranges[found.count - 1].end = i + 1;
            else
                found.ranges[found.count++] = {rowStart, i + 1};
        }
        rowStart = i + 1;
        settled = true;
    }
    return found;
}

constexpr StretchRanges Stretches = FindStretches();

// Where a value goes in a laid-out stretch.
struct Slot {
    size_t offset;  // from the stretch's start
    size_t width;
    int column;    // the print column it starts at
    size_t piece;  // in ReportLayout
};

// Lays the pieces of a range out from column 1 into `out`, which takes characters
// and slots (a stretch, or a count of them); answers the column it ends at.
template <class Out>
constexpr int LayOutRange(Out& out, PieceRange range, std::string_view lineEnd) {
    int column = 1;
    auto endLine = [&] {
        for (char c : lineEnd)
            out.Put(c);
        column = 1;
    };
    for (size_t i = range.first; i < range.end; ++i) {
        const ReportPiece& piece = ReportLayout[i];
        switch (piece.kind) {
            case PieceKind::Text:
                for (char c : piece.text)
                    out.Put(c);
                column += static_cast<int>(piece.text.size());
                break;
            case PieceKind::TabTo: {
                TabMove move = TabMoveTo(column, piece.column);
                if (move.lineEndFirst)
                    endLine();
                for (int blank = 0; blank < move.blanks; ++blank)
                    out.Put(' ');
                column += move.blanks;
                break;
            }
            case PieceKind::EndLine:
                endLine();
                break;
            default: {  // a settled value
                int width = SettledWidth(piece);
                out.AddSlot(Slot{out.Size(), static_cast<size_t>(width), column, i});
                for (int blank = 0; blank < width; ++blank)
                    out.Put(' ');
                column += width;
                break;
            }
        }
    }
    return column;
}

struct LaidOutCount {
    size_t size = 0;
    size_t slots = 0;
    constexpr void Put(char) { ++size; }
    constexpr void AddSlot(Slot) { ++slots; }
    constexpr size_t Size() const { return size; }
};

// The most bytes and slots of any stretch, with the longer line end.
consteval LaidOutCount LargestStretch() {
    LaidOutCount largest;
    for (size_t i = 0; i < Stretches.count; ++i) {
        LaidOutCount count;
        LayOutRange(count, Stretches.ranges[i], CrLf);
        largest.size = std::max(largest.size, count.size);
        largest.slots = std::max(largest.slots, count.slots);
    }
    return largest;
}

constexpr LaidOutCount StretchRoom = LargestStretch();

struct Stretch {
    PieceRange pieces;
    int endColumn = 1;  // where the stretch leaves the row
    size_t size = 0;
    std::array<char, StretchRoom.size> text{};
    size_t slotCount = 0;
    std::array<Slot, StretchRoom.slots> slots{};

    constexpr void Put(char c) { text[size++] = c; }
    constexpr void AddSlot(Slot slot) { slots[slotCount++] = slot; }
    constexpr size_t Size() const { return size; }
};
static_assert(StretchRoom.size <= Line::LongText, "a stretch fits the line's buffer");

consteval std::array<Stretch, Stretches.count> LayOutStretches(std::string_view lineEnd) {
    std::array<Stretch, Stretches.count> laidOut{};
    for (size_t i = 0; i < Stretches.count; ++i) {
        laidOut[i].pieces = Stretches.ranges[i];
        laidOut[i].endColumn = LayOutRange(laidOut[i], Stretches.ranges[i], lineEnd);
    }
    return laidOut;
}

constexpr std::array<Stretch, Stretches.count> CrLfStretches = LayOutStretches(CrLf);
constexpr std::array<Stretch, Stretches.count> LfStretches = LayOutStretches(Lf);

using BlockWalk = ReportWalk<Line>;

// Fills slot J of a laid-out stretch in place; false when the value does not fit
// it (another width, a control character).
template <const auto& Stretches, size_t K, size_t J>
bool FillSlot(char* to, Line& line, const ElementSet& set, ReportValues& values) {
    constexpr Slot slot = Stretches[K].slots[J];
    constexpr ReportPiece piece = ReportLayout[slot.piece];
    std::string_view value;
    if constexpr (piece.kind == PieceKind::Field) {
        value = set.*piece.field;
    } else {
        static_assert(piece.kind == PieceKind::EpochDate);
        try {
            value = values.EpochDate();
        } catch (...) {
            line.Keep(to + slot.offset);  // the report ends after the "("
            throw;
        }
    }
    return value.size() == slot.width && CopyPrintable<slot.width>(to + slot.offset, value.data());
}

// Copies stretch K and fills its values in place. From a value that does not fit
// its slot on, the walk lays out the rest of the stretch piece by piece.
template <const auto& Stretches, size_t K>
void FillStretch(Line& line, BlockWalk& walk, const ElementSet& set, ReportValues& values) {
    char* to = line.Claim(Stretches[K].size);
    std::memcpy(to, Stretches[K].text.data(), Stretches[K].size);
    size_t misfit = Stretches[K].slotCount;
    [&]<size_t... J>(std::index_sequence<J...>) {
        ((FillSlot<Stretches, K, J>(to, line, set, values) || (misfit = J, false)) && ...);
    }
    (std::make_index_sequence<Stretches[K].slotCount>{});
    if (misfit == Stretches[K].slotCount) {
        line.Keep(to + Stretches[K].size);
        walk.SetColumn(Stretches[K].endColumn);
        return;
    }
    const Slot& slot = Stretches[K].slots[misfit];
    line.Keep(to + slot.offset);
    walk.SetColumn(slot.column);
    walk.WalkFrom(slot.piece, Stretches[K].pieces.end);
}

// The pieces from Piece on, with stretch K and the ones after it filled in place.
template <const auto& Stretches, size_t K, size_t Piece>
void LayOutFrom(Line& line, BlockWalk& walk, const ElementSet& set, ReportValues& values) {
    if constexpr (K == Stretches.size()) {
        walk.WalkRange<Piece, ReportPieceCount>();
    } else {
        constexpr PieceRange pieces = Stretches[K].pieces;
        walk.WalkRange<Piece, pieces.first>();
        FillStretch<Stretches, K>(line, walk, set, values);
        LayOutFrom<Stretches, K + 1, pieces.end>(line, walk, set, values);
    }
}

template <const auto& Stretches>
void LayOut(std::string& text, const ElementSet& set, const OrbitConstants& constants,
            ReportClock& clock, std::string_view lineEnd) {
    Line line(text, lineEnd);
    ReportValues values(set, constants, clock);
    BlockWalk walk(line, set, values);
    LayOutFrom<Stretches, 0, 0>(line, walk, set, values);
}

}  // namespace

void AppendElementReport(std::string& text, const ElementSet& set, const OrbitConstants& constants,
                         ReportClock& clock, std::string_view lineEnd) {
    if (lineEnd == CrLf) {
        LayOut<CrLfStretches>(text, set, constants, clock, lineEnd);
    } else if (lineEnd == Lf) {
        LayOut<LfStretches>(text, set, constants, clock, lineEnd);
    } else {
        Line line(text, lineEnd);
        ReportValues values(set, constants, clock);
        BlockWalk(line, set, values).WalkAll();
    }
}

}  // namespace velmo
