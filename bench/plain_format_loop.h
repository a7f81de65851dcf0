#pragma once

#include <filesystem>

namespace velmo::bench {

// The yardstick of the all-satellites run: a plain C++ loop that reads a bulletin
// a line at a time and, for every name line followed by two element lines, prints
// 21 labelled lines with snprintf. Answers the number of sets printed.
long PlainFormatLoop(const std::filesystem::path& bulletin, const std::filesystem::path& output);

}  // namespace velmo::bench
