#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device_names.h"
#include "platform/file_handle.h"

namespace velmo {

class Screen;
class DosNames;
class Printer;
class ChannelTable;
class EndCheck;

// Whether a name opens a device ("SCRN:" or "LPT1:", see DeviceNames) rather than a
// disk file.
bool NamesDevice(std::string_view name);

// A channel the table chose the number of, closed when the handle lets go of it or
// is given another. While a failure unwinds, the handle leaves its channel open: the
// failure's trap closes every channel as the failure asks (a printer's job printed
// after a failure, cancelled when the program is ended). A handle whose channel was
// closed in the meantime (by the trap) closes nothing.
class ChannelHandle {
  public:
    ChannelHandle() = default;
    ~ChannelHandle();
    ChannelHandle(ChannelHandle&& other) noexcept;
    ChannelHandle& operator=(ChannelHandle&& other) noexcept;
    ChannelHandle(const ChannelHandle&) = delete;
    ChannelHandle& operator=(const ChannelHandle&) = delete;

    // The channel's number, for the table's reads and writes.
    int Number() const { return number_; }
    // Whether the channel is still open.
    bool IsOpen() const;
    // Closes the channel now; a failure of writing out what it holds is thrown.
    void Close();

  private:
    friend class ChannelTable;
    ChannelHandle(ChannelTable& table, int number, uint64_t opening)
        : table_(&table), number_(number), opening_(opening) {}
    // Closes the channel unless a failure is unwinding; a failure of that close is
    // dropped, as the trap's closing drops it.
    void Release() noexcept;

    ChannelTable* table_ = nullptr;
    int number_ = 0;
    uint64_t opening_ = 0;  // which opening of the number this handle holds
    int unwinding_ = std::uncaught_exceptions();
};

// Closes the handles' channels, each of them even when one fails; the first failure
// is thrown once all are closed.
void CloseTogether(std::initializer_list<ChannelHandle*> handles);

// The numbered channels through which all file and device traffic passes. A name
// whose first five characters are "SCRN:" or "LPT1:" (any case) is the screen or
// the printer; any other name is a disk file. Each kind of channel writes through a
// sink of its own: the screen, the printer's job, a file, or a terminal (standard
// output shown with its controls made harmless). Every failure throws Failure.
class ChannelTable {
  public:
    // `ends` is asked as input channels read their files (see InputReader).
    ChannelTable(Screen& screen, const DosNames& names, Printer& printer, EndCheck& ends);
    ~ChannelTable();
    ChannelTable(const ChannelTable&) = delete;
    ChannelTable& operator=(const ChannelTable&) = delete;

    // The program's channels: the table picks the lowest free number.
    ChannelHandle OpenInput(std::string_view name);
    ChannelHandle OpenOutput(std::string_view name);
    // A disk file by host path, exactly as written: no DOS-style name rule applies.
    ChannelHandle OpenInputFile(const std::filesystem::path& path);
    // A file already open (standard input, a pipe, a file the caller made), read or
    // written as a disk file is and named in failures as given; output lines end in
    // `lineEnd` (standard output takes LF alone, as Linux tools expect). Output to a
    // terminal has its control characters shown harmlessly (see TerminalText).
    ChannelHandle OpenInputStream(FileHandle file, std::string_view name);
    ChannelHandle OpenOutputStream(FileHandle file, std::string_view name,
                                   std::string_view lineEnd);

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
    // or in mid-line. When the block ends, after a failure too, the channel takes up
    // the lines written into it; a full block is written out then, unless a failure
    // is unwinding (the channel's close writes it).
    class LineBlock {
      public:
        ~LineBlock() noexcept(false);
        LineBlock(const LineBlock&) = delete;
        LineBlock& operator=(const LineBlock&) = delete;
        std::string* Text() const { return text_; }
        std::string_view LineEnd() const { return lineEnd_; }

      private:
        friend class ChannelTable;
        LineBlock(ChannelTable& table, int channel, std::string* text, std::string_view lineEnd)
            : table_(table), channel_(channel), text_(text), lineEnd_(lineEnd) {}

        ChannelTable& table_;
        int channel_;
        std::string* text_;
        std::string_view lineEnd_;
        int unwinding_ = std::uncaught_exceptions();
    };
    LineBlock WholeLineBlock(int channel);

    // Input.
    std::string ReadTextField(int channel);
    // The next text field as a view, valid until the channel is read again (or
    // looked at); nothing where the data ends before a field starts.
    std::optional<std::string_view> NextTextFieldView(int channel);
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
    // The reader's PassOver (see InputReader).
    void PassOver(int channel, size_t count);

  private:
    friend class ChannelHandle;
    // The opens and the close behind the handles, by number.
    void OpenInputChannel(std::string_view name, int channel);
    void OpenOutputChannel(std::string_view name, int channel);
    void OpenInputFile(const std::filesystem::path& path, int channel);
    void OpenInputStream(FileHandle file, std::string_view name, int channel);
    void OpenOutputStream(FileHandle file, std::string_view name, int channel,
                          std::string_view lineEnd);
    void CloseChannel(std::initializer_list<int> channels);
    ChannelHandle HandleOf(int channel);
    void CloseOpening(int channel, uint64_t opening);
    bool IsOpening(int channel, uint64_t opening) const;
    void WholeLinesWritten(int channel, bool writeOut);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmo
