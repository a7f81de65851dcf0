/*
 * Builds the request as one sentence, splits it at spaces and fills rows no wider than the window
 * with as many words as fit, then drops the rows beyond its height.
 */
#include "platform/size_request.h"

#include <algorithm>
#include <sstream>

namespace velmo {

namespace {

std::string SizeRequestText(int rows, int columns) {
    return "Please enlarge this window to 80 columns by 25 rows (it is " + std::to_string(columns) +
           "x" + std::to_string(rows) + ").";
}

}  // namespace

std::vector<std::string> SizeRequestLines(int rows, int columns) {
    std::vector<std::string> lines;
    if (rows <= 0 || columns <= 0)
        return lines;
    const size_t width = static_cast<size_t>(columns);
    std::istringstream words(SizeRequestText(rows, columns));
    std::string word;
    std::string line;
    while (words >> word) {
        // The 1 is the joining space: "Please enlarge" needs 6 + 1 + 7 = 14 columns.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty())
            line += ' ';
        line += word;
        // At width 4, "Please" gives the row "Plea" and leaves "se" open for the next word.
        while (line.size() > width) {
            lines.push_back(line.substr(0, width));
            line.erase(0, width);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    if (lines.size() > static_cast<size_t>(rows))
        lines.resize(static_cast<size_t>(rows));
    return lines;
}

}  // namespace velmo
