#pragma once

#include <string>
#include <string_view>

namespace velmo {

// The text of an output channel to a disk file or the printer, as it is built: CR LF
// line ends (or LF alone where asked), the column of the next character, and the line-width rules
// of a device that has a width (a disk file has none).
class LineOutput {
  public:
    static constexpr int NoWidth = 0;
    static constexpr std::string_view CrLfLineEnd = "\r\n";
    static constexpr std::string_view LfLineEnd = "\n";
    explicit LineOutput(int width, std::string_view lineEnd = CrLfLineEnd)
        : width_(width), lineEnd_(lineEnd) {}

    // A print-list item: on an output with a width, an item that does not fit into
    // the rest of the line, and does not start at column 1, starts a new line.
    void WriteText(std::string_view text);
    void EndLine();
    // Blanks, which are printable characters: on an output with a width, a line that
    // is full ends before the next one. A count below 1 writes none.
    void WriteBlanks(int count);

    // The text built since the last Clear.
    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }
    // Hands the text built since the last Clear over in `taken`, and goes on in the room
    // `taken` had, so that a writer can keep its blocks without copying them.
    void TakeText(std::string& taken) {
        taken.clear();
        text_.swap(taken);
    }
    // The text itself, for a writer that lays out whole lines ending in LineEnd():
    // nullptr unless the output has no width and stands at the start of a line. Call
    // FindColumn after writing to it.
    std::string* WholeLineText() { return width_ == NoWidth && printed_ == 0 ? &text_ : nullptr; }
    std::string_view LineEnd() const { return lineEnd_; }
    // Counts the column again from the text since its last line end.
    void FindColumn();
    // The column at which the next printable character lands, counted from 1.
    int Column() const { return printed_ + 1; }

  private:
    void Put(char c);

    int width_;
    std::string_view lineEnd_;
    int printed_ = 0;  // printable characters since the last line end
    std::string text_;
};

}  // namespace velmo
