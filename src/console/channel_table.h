#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace velmo {

class Screen;
class DosNames;
class Printer;

// The numbered channels through which all file and device traffic passes. A name
// whose first five characters are "SCRN:" or "LPT1:" (any case) is the screen or
// the printer; any other name is a disk file. Every failure throws Failure.
// Whether a name opens a device ("SCRN:" or "LPT1:") rather than a disk file.
bool NamesDevice(std::string_view name);

class ChannelTable {
  public:
    ChannelTable(Screen& screen, const DosNames& names, Printer& printer);
    ~ChannelTable();
    ChannelTable(const ChannelTable&) = delete;
    ChannelTable& operator=(const ChannelTable&) = delete;

    void OpenInputChannel(std::string_view name, int channel);
    void OpenOutputChannel(std::string_view name, int channel);
    void CloseChannel(std::initializer_list<int> channels);
    void CloseAllChannels();
    // Closes every channel as the program ends on a signal or a break: disk files
    // keep what was written, a printer job not yet handed over is cancelled.
    void AbandonAllChannels();
    bool IsOpen(int channel) const;

    // Output: a text as one print-list item (the line-width rule applies on the
    // screen and the printer), a line end, and a move to a column.
    void WriteText(int channel, std::string_view text);
    void EndLine(int channel);
    void WriteLine(int channel, std::string_view text) {
        WriteText(channel, text);
        EndLine(channel);
    }
    void TabTo(int channel, int column);

    // Input.
    std::string ReadTextField(int channel);
    int16_t ReadNumberField(int channel);
    std::string ReadWholeLine(int channel);
    bool AtEndOfData(int channel);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmo
