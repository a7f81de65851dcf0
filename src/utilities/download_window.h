#pragma once

#include <cstdint>
#include <string>

namespace velmo {

struct Program;

// "U" when the packed bulletin is a URL: downloads it into the text bulletin
// (BulletinDirectory + TextBulletinName) in rows 3 to 24, white on black: the URL,
// a line of the bytes received, then the outcome. Any key stops the download. Leaves
// the whole screen as the region and the colours white on black for the pause.
void DownloadBulletin(Program& program, const std::string& url);

// "12345 bytes received"
std::string BytesReceivedText(uint64_t received);

}  // namespace velmo
