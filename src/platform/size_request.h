#pragma once

#include <string>
#include <vector>

namespace velmo {

// The request shown while the window is smaller than 80x25, as the rows it takes in
// a window of that size: broken between words, and a word longer than a row broken
// where the row ends. No more rows than the window has.
std::vector<std::string> SizeRequestLines(int rows, int columns);

}  // namespace velmo
