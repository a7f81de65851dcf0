#include "screen/line_editor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/end_request.h"
#include "platform/failure.h"

namespace velmo {

namespace {

constexpr int EndOfRowColumn = ScreenColumns + 1;

enum class EditAction {
    Finish,
    Break,
    DeleteLeft,
    DeleteUnder,
    Left,
    Right,
    Home,
    End,
    WordLeft,
    WordRight,
    DeleteToEnd,
    DeleteAll,
    Tab,
    ToggleInsert,
    Nothing,
};

struct KeyBinding {
    Key key;
    EditAction action;
};

// The editor's keys. A character code of 32 or more not listed here is typed into
// the answer; every other key beeps.
constexpr KeyBinding EditorKeys[] = {
    {CharacterKey(KeyCode::Enter), EditAction::Finish},
    {CharacterKey(KeyCode::CtrlC), EditAction::Break},
    {CharacterKey(KeyCode::Backspace), EditAction::DeleteLeft},
    {ExtendedKey(ScanCode::Delete), EditAction::DeleteUnder},
    {ExtendedKey(ScanCode::Left), EditAction::Left},
    {ExtendedKey(ScanCode::Right), EditAction::Right},
    {ExtendedKey(ScanCode::Home), EditAction::Home},
    {CharacterKey(KeyCode::CtrlK), EditAction::Home},
    {ExtendedKey(ScanCode::End), EditAction::End},
    {CharacterKey(KeyCode::CtrlN), EditAction::End},
    {ExtendedKey(ScanCode::CtrlLeft), EditAction::WordLeft},
    {CharacterKey(KeyCode::CtrlB), EditAction::WordLeft},
    {ExtendedKey(ScanCode::CtrlRight), EditAction::WordRight},
    {CharacterKey(KeyCode::CtrlF), EditAction::WordRight},
    {ExtendedKey(ScanCode::CtrlEnd), EditAction::DeleteToEnd},
    {CharacterKey(KeyCode::CtrlE), EditAction::DeleteToEnd},
    {CharacterKey(KeyCode::Esc), EditAction::DeleteAll},
    {CharacterKey(KeyCode::CtrlU), EditAction::DeleteAll},
    {CharacterKey(KeyCode::Tab), EditAction::Tab},
    {ExtendedKey(ScanCode::Insert), EditAction::ToggleInsert},
    {CharacterKey(KeyCode::CtrlR), EditAction::ToggleInsert},
    {ExtendedKey(ScanCode::F11), EditAction::Nothing},
    {ExtendedKey(ScanCode::F12), EditAction::Nothing},
};

bool IsFunctionKey(Key key) {
    return key.IsExtended() && key.scan >= ScanCode::F1 && key.scan <= ScanCode::F10;
}

// The table above by character code and by scan code, since every key typed is
// looked up.
struct BoundAction {
    bool bound = false;
    EditAction action = EditAction::Nothing;
};

struct EditorKeyTable {
    std::array<BoundAction, 256> byCode;
    std::array<BoundAction, 256> byScan;
};

constexpr EditorKeyTable EditorKeysByCode = [] {
    EditorKeyTable table{};
    for (const KeyBinding& binding : EditorKeys) {
        if (binding.key.IsExtended())
            table.byScan[binding.key.scan] = {true, binding.action};
        else
            table.byCode[binding.key.code] = {true, binding.action};
    }
    return table;
}();

// nullopt: the key is not an editing key (a character, or a key that beeps).
std::optional<EditAction> ActionOf(Key key) {
    if (IsFunctionKey(key))
        return EditAction::Nothing;
    // The table's keys are character keys without a scan code and keys without a
    // character.
    if (!key.IsExtended() && key.scan != 0)
        return std::nullopt;
    const BoundAction& found =
        key.IsExtended() ? EditorKeysByCode.byScan[key.scan] : EditorKeysByCode.byCode[key.code];
    if (!found.bound)
        return std::nullopt;
    return found.action;
}

// Moving the cursor, and deleting to the end or all of it, leave insert mode.
bool EndsInsertMode(EditAction action) {
    switch (action) {
        case EditAction::Left:
        case EditAction::Right:
        case EditAction::Home:
        case EditAction::End:
        case EditAction::WordLeft:
        case EditAction::WordRight:
        case EditAction::DeleteToEnd:
        case EditAction::DeleteAll:
            return true;
        default:
            return false;
    }
}

bool IsWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The start of the word before the cursor (or of the word the cursor is inside);
// without one the cursor stays.
size_t PreviousWordStart(const std::string& text, size_t cursor) {
    size_t i = cursor;
    while (i > 0 && !IsWordCharacter(text[i - 1]))
        --i;
    if (i == 0)
        return cursor;
    while (i > 0 && IsWordCharacter(text[i - 1]))
        --i;
    return i;
}

// The start of the next word after the cursor; without one the cursor stays.
size_t NextWordStart(const std::string& text, size_t cursor) {
    size_t i = cursor;
    while (i < text.size() && IsWordCharacter(text[i]))
        ++i;
    while (i < text.size() && !IsWordCharacter(text[i]))
        ++i;
    return i < text.size() ? i : cursor;
}

// A screen position; column 81 is the end-of-row state after column 80.
struct CellPosition {
    int row;
    int column;
};

CellPosition After(CellPosition cell) {
    return {cell.row, cell.column + 1};
}

// The answer being edited and the cells that show it. Each answer character keeps
// the cell it was first laid out in, so redrawing after an insert or delete writes
// the same cells again, also after the answer has wrapped and scrolled the region.
class AnswerEditor {
  public:
    explicit AnswerEditor(Screen& screen)
        : screen_(screen), origin_{screen.RawCursorRow(), screen.RawCursorColumn()} {}

    // Applies one key; true when the answer is finished.
    bool Apply(Key key) {
        std::optional<EditAction> action = ActionOf(key);
        if (!action) {
            if (key.IsExtended() || key.code < ' ')
                screen_.RingBell();
            else
                TypeCharacter(static_cast<char>(key.code));
        } else if (*action == EditAction::Finish) {
            PlaceAt(PositionAfterAnswer());
            return true;
        } else {
            Perform(*action);
        }
        PlaceAt(PositionOf(cursor_));
        return false;
    }

    const std::string& Text() const { return text_; }

  private:
    void Perform(EditAction action) {
        if (EndsInsertMode(action))
            insert_ = false;
        switch (action) {
            case EditAction::Break:
                throw BreakRequested{};
            case EditAction::DeleteLeft:
                if (cursor_ > 0)
                    --cursor_;
                Erase(cursor_, 1);
                break;
            case EditAction::DeleteUnder:
                Erase(cursor_, 1);
                break;
            case EditAction::Left:
                if (cursor_ > 0)
                    --cursor_;
                break;
            case EditAction::Right:
                if (cursor_ < text_.size())
                    ++cursor_;
                else
                    TypeCharacter(' ');
                break;
            case EditAction::Home:
                cursor_ = 0;
                break;
            case EditAction::End:
                cursor_ = text_.size();
                break;
            case EditAction::WordLeft:
                cursor_ = PreviousWordStart(text_, cursor_);
                break;
            case EditAction::WordRight:
                cursor_ = NextWordStart(text_, cursor_);
                break;
            case EditAction::DeleteToEnd:
                Erase(cursor_, text_.size() - cursor_);
                break;
            case EditAction::DeleteAll:
                cursor_ = 0;
                Erase(0, text_.size());
                break;
            case EditAction::Tab:
                TypeTab();
                break;
            case EditAction::ToggleInsert:
                insert_ = !insert_;
                break;
            case EditAction::Finish:
            case EditAction::Nothing:
                break;
        }
    }

    // Blanks up to the next multiple of eight, all of them or, with a beep, none when
    // they would take the answer past its limit.
    void TypeTab() {
        const size_t count = 8 - cursor_ % 8;
        const size_t growth =
            insert_ ? count : std::max(cursor_ + count, text_.size()) - text_.size();
        if (text_.size() + growth > MaxAnswerLength) {
            screen_.RingBell();
            return;
        }
        for (size_t i = 0; i < count; ++i)
            TypeCharacter(' ');
    }

    // Writes over the character at the cursor, or inserts before it; false (with a
    // beep) when the answer would grow past its limit.
    bool TypeCharacter(char c) {
        bool grows = insert_ || cursor_ == text_.size();
        if (grows && text_.size() >= MaxAnswerLength) {
            screen_.RingBell();
            return false;
        }
        if (grows) {
            text_.insert(cursor_, 1, c);
            Redraw(cursor_, text_.size() - 1);
        } else {
            text_[cursor_] = c;
            Show(cursor_, c);
        }
        ++cursor_;
        return true;
    }

    void Erase(size_t from, size_t count) {
        if (from >= text_.size() || count == 0)
            return;
        size_t shownBefore = text_.size();
        text_.erase(from, count);
        Redraw(from, shownBefore);
    }

    // Shows the answer from index `from` on, and blanks the cells of characters up
    // to `shownBefore` that the answer no longer reaches.
    void Redraw(size_t from, size_t shownBefore) {
        for (size_t i = from; i < text_.size(); ++i)
            Show(i, text_[i]);
        for (size_t i = text_.size(); i < shownBefore; ++i)
            Show(i, ' ');
    }

    void Show(size_t index, char c) {
        if (index < cells_.size()) {
            screen_.PlaceCursor(cells_[index].row, cells_[index].column);
            screen_.WriteCharacter(static_cast<uint8_t>(c));
            return;
        }
        // A new cell: laid out by the writing rules, which may wrap and scroll.
        PlaceAt(PositionOf(index));
        if (screen_.RawCursorColumn() == EndOfRowColumn && NextLineEndScrolls())
            FollowScroll();
        screen_.WriteCharacter(static_cast<uint8_t>(c));
        cells_.push_back({screen_.RawCursorRow(), screen_.RawCursorColumn() - 1});
    }

    bool NextLineEndScrolls() const {
        ScrollRegion region = screen_.Region();
        int row = screen_.RawCursorRow();
        if (row == ScreenRows && row > region.bottom)
            row = region.bottom;
        return row == region.bottom;
    }

    // The region is about to scroll up by one row: the answer's cells in it move too.
    void FollowScroll() {
        ScrollRegion region = screen_.Region();
        auto follow = [region](CellPosition& cell) {
            if (cell.row >= region.top && cell.row <= region.bottom)
                --cell.row;
        };
        follow(origin_);
        for (CellPosition& cell : cells_)
            follow(cell);
    }

    CellPosition PositionOf(size_t index) const {
        if (index < cells_.size())
            return cells_[index];
        return index == 0 ? origin_ : After(cells_[index - 1]);
    }

    CellPosition PositionAfterAnswer() const {
        return text_.empty() ? origin_ : After(cells_[text_.size() - 1]);
    }

    void PlaceAt(CellPosition position) {
        if (position.column != EndOfRowColumn) {
            screen_.PlaceCursor(position.row, position.column);
            return;
        }
        // The end-of-row state cannot be placed directly: write column 80 again as
        // it stands, which leaves the cursor after it without wrapping.
        const Cell shown = screen_.At(position.row, ScreenColumns);
        const ColorPair current = screen_.Colors();
        screen_.PlaceCursor(position.row, ScreenColumns);
        screen_.SetColors(shown.foreground, shown.background);
        screen_.WriteCharacter(shown.character);
        screen_.SetColors(current.foreground, current.background);
    }

    Screen& screen_;
    CellPosition origin_;
    std::vector<CellPosition> cells_;
    std::string text_;
    size_t cursor_ = 0;
    bool insert_ = false;
};

}  // namespace

std::string EditAnswerLine(Console& console) {
    AnswerEditor editor(console.screen);
    while (!editor.Apply(console.WaitKey())) {
    }
    return editor.Text();
}

}  // namespace velmo
