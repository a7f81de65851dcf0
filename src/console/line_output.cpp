#include "console/line_output.h"

namespace velmo {

namespace {
bool IsPrintable(char c) {
    return static_cast<unsigned char>(c) >= 32;
}
}  // namespace

void LineOutput::Put(char c) {
    if (IsPrintable(c)) {
        if (width_ != NoWidth && printed_ == width_)
            EndLine();
        ++printed_;
    }
    text_.push_back(c);
}

void LineOutput::WriteText(std::string_view text) {
    if (width_ == NoWidth) {
        // No line ever breaks here, so the text goes in whole; only the column moves.
        for (char c : text)
            printed_ += IsPrintable(c);
        text_.append(text);
        return;
    }
    bool fits = static_cast<int>(text.size()) <= width_ - printed_;
    if (!fits && printed_ > 0)
        EndLine();
    for (char c : text)
        Put(c);
}

void LineOutput::FindColumn() {
    size_t lineStart = text_.rfind('\n');
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    printed_ = 0;
    for (size_t i = lineStart; i < text_.size(); ++i)
        printed_ += IsPrintable(text_[i]);
}

void LineOutput::EndLine() {
    text_ += lineEnd_;
    printed_ = 0;
}

void LineOutput::TabTo(int column) {
    if (column < 1)
        column = 1;
    if (width_ != NoWidth)
        column = (column - 1) % width_ + 1;
    if (Column() > column)
        EndLine();
    // The blanks end before the column, so they never reach the line width.
    int blanks = column - Column();
    text_.append(blanks, ' ');
    printed_ += blanks;
}

}  // namespace velmo
