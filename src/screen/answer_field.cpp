/*
 * Cuts the first field from an answer line: the first character that is no blank decides between
 * the quoted and the plain rule.
 */
#include "screen/answer_field.h"

#include "platform/text_rules.h"

namespace velmo {

namespace {
constexpr char Quote = '"';
constexpr char Comma = ',';

size_t SkipBlanks(std::string_view line, size_t from) {
    size_t next = line.find_first_not_of(InputBlanks, from);
    return next == std::string_view::npos ? line.size() : next;
}

// Without a closing quote the rest of the line is the text, trailing blanks included, and it
// counts as ended well. A comma after the closing quote, as in "AB" ,C, makes endedWell false.
AnswerField CutQuotedField(std::string_view line, size_t quote) {
    size_t close = line.find(Quote, quote + 1);
    if (close == std::string_view::npos)
        return AnswerField{std::string(line.substr(quote + 1)), true};
    std::string text(line.substr(quote + 1, close - quote - 1));
    return AnswerField{std::move(text), SkipBlanks(line, close + 1) == line.size()};
}

// An empty or blank line arrives with start at its end and gives an empty text that ended well.
AnswerField CutPlainField(std::string_view line, size_t start) {
    size_t comma = line.find(Comma, start);
    std::string_view field =
        line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
    return AnswerField{std::string(TrimEnd(field, Spaces)), comma == std::string_view::npos};
}
}  // namespace

AnswerField CutAnswerField(std::string_view line) {
    size_t start = SkipBlanks(line, 0);
    if (start < line.size() && line[start] == Quote)
        return CutQuotedField(line, start);
    return CutPlainField(line, start);
}

}  // namespace velmo
