#include "channels/line_output.h"

#include "platform/text_rules.h"

namespace velmo {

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
        // No line ever breaks here, so the text goes in whole; only the column moves,
        // counted apart from the member so that the count runs many bytes a step.
        printed_ += PrintableCount(text);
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
    printed_ = PrintableCount(std::string_view(text_).substr(lineStart));
}

void LineOutput::EndLine() {
    text_ += lineEnd_;
    printed_ = 0;
}

void LineOutput::WriteBlanks(int count) {
    if (count < 1)
        return;
    if (width_ == NoWidth) {
        text_.append(static_cast<size_t>(count), ' ');
        printed_ += count;
        return;
    }
    for (int i = 0; i < count; ++i)
        Put(' ');
}

}  // namespace velmo
