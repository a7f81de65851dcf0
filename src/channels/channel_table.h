#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace velmo {

class Screen;
class DosNames;
class Printer;
class EndCheck;

// Whether a name opens a device ("SCRN:" or "LPT1:") rather than a disk file.
bool NamesDevice(std::string_view name);

// The numbered channels through which all file and device traffic passes. A name
// whose first five characters are "SCRN:" or "LPT1:" (any case) is the screen or
// the printer; any other name is a disk file. Every failure throws Failure.
class ChannelTable {
  public:
    // `ends` is asked as input channels read their files (see InputReader).
    ChannelTable(Screen& screen, const DosNames& names, Printer& printer, EndCheck& ends);
    ~ChannelTable();
    ChannelTable(const ChannelTable&) = delete;
    ChannelTable& operator=(const ChannelTable&) = delete;

    void OpenInputChannel(std::string_view name, int channel);
    void OpenOutputChannel(std::string_view name, int channel);
    // A disk file by host path, exactly as written: no DOS-style name rule applies.
    void OpenInputFile(const std::filesystem::path& path, int channel);
    void OpenOutputFile(const std::filesystem::path& path, int channel);
    // Standard output, as a disk file whose lines end in LF alone, as Linux tools
    // expect them.
    void OpenStandardOutput(int channel);
    // A file already open (standard input, a pipe, a file the caller made), read or
    // written as a disk file is and named in failures as given. Output to a terminal
    // has its control characters shown harmlessly (see TerminalText).
    void OpenInputStream(FileHandle file, std::string_view name, int channel);
    void OpenOutputStream(FileHandle file, std::string_view name, int channel,
                          std::string_view lineEnd);
    void CloseChannel(std::initializer_list<int> channels);
    void CloseAllChannels();
    // Closes every channel as the program ends on a signal or a break: disk files
    // keep what was written, a printer job not yet handed over is cancelled.
    void AbandonAllChannels();
    bool IsOpen(int channel) const;

    // Output: a text as one print-list item (the line-width rule applies on the
    // screen and the printer), a line end, and blanks (on the screen without the fit
    // rule, wrapping like any characters).
    void WriteText(int channel, std::string_view text);
    void EndLine(int channel);
    void WriteLine(int channel, std::string_view text) {
        WriteText(channel, text);
        EndLine(channel);
    }
    void WriteBlanks(int channel, int count);
    // The text not yet written of an output channel to a disk file or standard
    // output that stands at the start of a line, for a writer that lays out whole
    // lines itself, and the line end they take: no text for the screen, the printer,
    // or in mid-line. WholeLinesWritten must follow, also after a failure.
    struct LineBlock {
        std::string* text = nullptr;
        std::string_view lineEnd;
    };
    LineBlock WholeLineBlock(int channel);
    void WholeLinesWritten(int channel);

    // Input.
    std::string ReadTextField(int channel);
    // The next text field as a view, valid until the channel is read again.
    std::string_view ReadTextFieldView(int channel);
    int16_t ReadNumberField(int channel);
    std::string ReadWholeLine(int channel);
    bool AtEndOfData(int channel);
    // How many bytes of an input channel's file have been taken so far.
    uint64_t BytesTaken(int channel);
    // The size of an input channel's file, when it is an ordinary file.
    std::optional<uint64_t> FileSize(int channel);
    // The file's bytes, without the field rules (see InputReader).
    std::string_view PeekBytes(int channel);
    size_t ReadBytes(int channel, char* buffer, size_t capacity);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmo
