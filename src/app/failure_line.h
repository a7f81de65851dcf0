#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmo {

class Failure;
class Screen;

// The row on which the main menu shows why the last operation failed, and the
// longest line it shows there.
inline constexpr int FailureRow = 21;
inline constexpr size_t FailureLineLength = 79;

// The failure as one line: its message, then what the host said, with control
// characters as blanks, cut to the longest line.
std::string FailureLine(std::string_view fullText);
std::string FailureLine(const Failure& failure);

// Writes the line on its row in TitleColors and takes it away again in
// NormalColors; the cursor (at the menu's prompt) and the colours stay as they were.
// The row is FailureRow, or two rows below a prompt pushed down by long values; the
// line never covers the prompt.
void ShowFailureLine(Screen& screen, std::string_view line);
void ClearFailureLine(Screen& screen);

}  // namespace velmo
