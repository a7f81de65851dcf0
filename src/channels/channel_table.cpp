#include "channels/channel_table.h"

#include <exception>
#include <map>
#include <optional>
#include <utility>
#include <variant>

#include "channels/input_reader.h"
#include "channels/line_output.h"
#include "platform/dos_names.h"
#include "platform/drive.h"
#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/host_files.h"
#include "platform/printer.h"
#include "platform/terminal_text.h"
#include "platform/write_behind.h"
#include "screen/screen.h"

namespace velmo {

namespace {

constexpr int LowestChannel = 1;
constexpr int HighestChannel = 255;
constexpr int PrinterWidth = 80;
// Output to a disk file is written out whenever this much has gathered.
constexpr size_t OutputBlockSize = 64 * 1024;
// A file written behind takes larger blocks, so that the writer is woken less often.
constexpr size_t BehindBlockSize = 256 * 1024;

template <class... Steps>
struct Overloaded : Steps... {
    using Steps::operator()...;
};
template <class... Steps>
Overloaded(Steps...) -> Overloaded<Steps...>;

// The sinks of the output channels. Each takes a text, blanks and a line end, writes
// out what it has gathered, and ends as the channel is closed (Finish) or as the
// program ends on a signal (Abandon).

// The screen writes at once, with its own fit rule and wrapping.
struct ScreenSink {
    Screen& screen;

    void Text(std::string_view text) { screen.WriteText(text); }
    void EndLine() { screen.EndLine(); }
    void Blanks(int count) { screen.WriteBlanks(count); }
    LineOutput* Lines() { return nullptr; }
    void WriteOutFull() {}
    void Finish() {}
    void Abandon() {}
};

// Where the text of a gathering sink goes a block at a time.
struct PrinterOut {
    Printer& printer;
    std::unique_ptr<PrintJob> job;  // once text has come

    void Write(std::string_view text) {
        if (!job)
            job = printer.StartJob();
        job->Add(text);
    }
    // A job that was written to goes to the printer.
    void Finish() {
        if (job)
            job->Finish();
    }
    // A job not yet handed over is cancelled rather than printed in part.
    void Abandon() { job.reset(); }
};

// A disk file. The full blocks of a long output to a host file are written behind
// (see WriteBehind); the rest, and every block to a file of another drive, at once.
struct FileOut {
    explicit FileOut(FileHandle opened) : file(std::move(opened)) {}

    FileHandle file;
    std::optional<bool> writesBehind;     // known at the first full block
    std::unique_ptr<WriteBehind> behind;  // from the first full block of a host file on
    std::string block;                    // the room the next block is taken into

    void WriteBlock(LineOutput& output) {
        if (!WritesBehind()) {
            Write(output.Text());
            output.Clear();
            return;
        }
        if (output.Text().size() < BehindBlockSize)
            return;
        output.TakeText(block);
        behind->Write(block);
    }
    // Whether full blocks go to the writer's thread, started here when they do. Where
    // the host has no room for the thread, the file is written at once.
    bool WritesBehind() {
        if (!writesBehind)
            writesBehind = file.Kept() == nullptr && RegularFileSize(file).has_value();
        if (*writesBehind && !behind) {
            try {
                behind = std::make_unique<WriteBehind>(file.Get());
            } catch (const Failure&) {
                writesBehind = false;
            }
        }
        return *writesBehind;
    }
    // After the blocks written behind, so the file's bytes stay in order.
    void Write(std::string_view text) {
        WaitForBlocksBehind();
        WriteAll(file, text);
    }
    // Every block handed over is written; a later full block starts the writer again.
    void WaitForBlocksBehind() {
        if (!behind)
            return;
        behind->Finish();
        behind.reset();
    }
    void Finish() {
        WaitForBlocksBehind();
        Close(file);
    }
};

// A terminal (standard output on one) is shown the text with its controls made harmless.
struct TerminalOut {
    FileHandle file;
    TerminalText terminal;

    void Write(std::string_view text) { WriteAll(file, terminal.Shown(text)); }
    void Finish() {
        WriteAll(file, terminal.Rest());
        Close(file);
    }
};

// Output gathered line by line and written out a block at a time, so a long run
// never holds its whole output.
template <class Out>
struct GatheringSink {
    LineOutput output;
    Out out;

    void Text(std::string_view text) { output.WriteText(text); }
    void EndLine() { output.EndLine(); }
    void Blanks(int count) { output.WriteBlanks(count); }
    LineOutput* Lines() { return &output; }
    void WriteOutFull() {
        if (output.Text().size() < OutputBlockSize)
            return;
        if constexpr (requires { out.WriteBlock(output); })
            out.WriteBlock(output);
        else
            WriteOut();
    }
    void WriteOut() {
        if (output.Text().empty())
            return;
        out.Write(output.Text());
        output.Clear();
    }
    void Finish() {
        WriteOut();
        out.Finish();
    }
    // Disk files keep what was written to them; the program is ending, so what could
    // not be kept is let go.
    void Abandon() {
        if constexpr (requires { out.Abandon(); }) {
            out.Abandon();
        } else {
            try {
                Finish();
            } catch (const std::exception&) {
                // The program is ending; what could be kept has been.
            }
        }
    }
};

using PrinterSink = GatheringSink<PrinterOut>;
using FileSink = GatheringSink<FileOut>;
using TerminalSink = GatheringSink<TerminalOut>;

using ChannelTraffic = std::variant<InputReader, ScreenSink, PrinterSink, FileSink, TerminalSink>;

struct Channel {
    std::string name;                      // as the program opened it, for the failure's detail
    uint64_t opening = 0;                  // which opening of its number it is
    std::optional<FileIdentity> identity;  // disk files opened by name or path
    ChannelTraffic traffic;
};

// Runs one step of a channel's traffic; a failure that rises without a detail gets
// the channel's name as its detail, so the user learns which file it was.
template <class Step>
auto Naming(std::string_view name, Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const Failure& failure) {
        throw WithDetail(failure, name);
    }
}

InputReader& ReaderOf(Channel& open) {
    return std::get<InputReader>(open.traffic);
}

// Runs a step on the sink of an output channel (Output has refused input channels).
template <class Step>
void OnSink(Channel& open, Step step) {
    std::visit(Overloaded{[](InputReader&) {}, step}, open.traffic);
}

}  // namespace

struct ChannelTable::Impl {
    Screen& screen;
    const DosNames& names;
    Printer& printer;
    EndCheck& ends;
    std::map<int, Channel> channels;
    uint64_t openings = 0;

    void ClaimNumber(int channel) const {
        if (channel < LowestChannel || channel > HighestChannel)
            throw Failure(FailureKind::BadFileNumber);
        if (channels.contains(channel))
            throw Failure(FailureKind::FileAlreadyOpen);
    }

    int FreeNumber() const {
        int number = LowestChannel;
        for (const auto& [open, channel] : channels) {
            if (open != number)
                break;
            ++number;
        }
        if (number > HighestChannel)
            throw Failure(FailureKind::BadFileNumber);
        return number;
    }

    void Add(int channel, std::string_view name, std::optional<FileIdentity> identity,
             ChannelTraffic traffic) {
        channels.emplace(channel,
                         Channel{std::string(name), ++openings, identity, std::move(traffic)});
    }

    // The runs read a line at a time from one channel: the channel found last is
    // kept, and forgotten whenever a channel is closed.
    int lastNumber = 0;
    Channel* lastFound = nullptr;

    Channel& Find(int channel) {
        if (lastFound != nullptr && channel == lastNumber)
            return *lastFound;
        auto found = channels.find(channel);
        if (found == channels.end())
            throw Failure(FailureKind::BadFileNumber);
        lastNumber = channel;
        lastFound = &found->second;
        return found->second;
    }
    void ForgetFound() { lastFound = nullptr; }

    Channel& Input(int channel) {
        Channel& open = Find(channel);
        if (!std::holds_alternative<InputReader>(open.traffic))
            throw Failure(FailureKind::BadFileMode);
        return open;
    }

    Channel& Output(int channel) {
        Channel& open = Find(channel);
        if (std::holds_alternative<InputReader>(open.traffic))
            throw Failure(FailureKind::BadFileMode);
        return open;
    }

    bool IsOpenOnAChannel(const FileIdentity& identity) const {
        for (const auto& [number, open] : channels)
            if (open.identity == identity)
                return true;
        return false;
    }

    template <class Resolve>
    void AddInput(std::string_view name, int channel, Resolve resolve) {
        ClaimNumber(channel);
        FileHandle file = Naming(name, [&] { return names.Files().OpenForReading(resolve()); });
        std::optional<FileIdentity> identity = IdentityOf(file);
        Add(channel, name, identity, InputReader(std::move(file), ends));
    }

    template <class Resolve>
    void AddOutput(std::string_view name, int channel, Resolve resolve) {
        ClaimNumber(channel);
        std::optional<FileIdentity> identity;
        FileHandle file;
        Naming(name, [&] {
            // Opened without emptying: a file open on another channel must stay as it is.
            file = names.Files().OpenForWriting(resolve());
            identity = IdentityOf(file);
            if (IsOpenOnAChannel(*identity))
                throw Failure(FailureKind::FileAlreadyOpen);
            Truncate(file);
        });
        Add(channel, name, identity,
            FileSink{LineOutput(LineOutput::NoWidth), FileOut{std::move(file)}});
    }

    // Writes out what the channel still holds and lets go of its file; a printer
    // channel that was written to hands its job to the printer.
    static void Finish(Channel& open) {
        OnSink(open, [&](auto& sink) { Naming(open.name, [&] { sink.Finish(); }); });
    }

    // As the program ends on a signal: disk files keep what was written to them, a
    // printer job not yet handed over is cancelled rather than printed in part.
    static void Abandon(Channel& open) {
        OnSink(open, [](auto& sink) { sink.Abandon(); });
    }
};

ChannelHandle::~ChannelHandle() {
    Release();
}

ChannelHandle::ChannelHandle(ChannelHandle&& other) noexcept
    : table_(std::exchange(other.table_, nullptr)),
      number_(other.number_),
      opening_(other.opening_) {}

ChannelHandle& ChannelHandle::operator=(ChannelHandle&& other) noexcept {
    if (this != &other) {
        Release();
        table_ = std::exchange(other.table_, nullptr);
        number_ = other.number_;
        opening_ = other.opening_;
        unwinding_ = std::uncaught_exceptions();
    }
    return *this;
}

bool ChannelHandle::IsOpen() const {
    return table_ != nullptr && table_->IsOpening(number_, opening_);
}

void ChannelHandle::Close() {
    if (table_ == nullptr)
        return;
    ChannelTable* table = std::exchange(table_, nullptr);
    table->CloseOpening(number_, opening_);
}

void ChannelHandle::Release() noexcept {
    if (table_ == nullptr || std::uncaught_exceptions() > unwinding_)
        return;
    try {
        Close();
    } catch (...) {
        // No one is left to be told: a writer that must hear of it closes the handle.
    }
}

void CloseTogether(std::initializer_list<ChannelHandle*> handles) {
    std::exception_ptr firstFailure;
    for (ChannelHandle* handle : handles) {
        try {
            handle->Close();
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

ChannelTable::LineBlock::~LineBlock() noexcept(false) {
    if (text_ != nullptr)
        table_.WholeLinesWritten(channel_, std::uncaught_exceptions() <= unwinding_);
}

ChannelHandle ChannelTable::HandleOf(int channel) {
    return ChannelHandle(*this, channel, impl_->channels.at(channel).opening);
}

void ChannelTable::CloseOpening(int channel, uint64_t opening) {
    if (IsOpening(channel, opening))
        CloseChannel({channel});
}

bool ChannelTable::IsOpening(int channel, uint64_t opening) const {
    auto found = impl_->channels.find(channel);
    return found != impl_->channels.end() && found->second.opening == opening;
}

ChannelHandle ChannelTable::OpenInput(std::string_view name) {
    const int channel = impl_->FreeNumber();
    OpenInputChannel(name, channel);
    return HandleOf(channel);
}

ChannelHandle ChannelTable::OpenOutput(std::string_view name) {
    const int channel = impl_->FreeNumber();
    OpenOutputChannel(name, channel);
    return HandleOf(channel);
}

ChannelHandle ChannelTable::OpenInputFile(const std::filesystem::path& path) {
    const int channel = impl_->FreeNumber();
    OpenInputFile(path, channel);
    return HandleOf(channel);
}

ChannelHandle ChannelTable::OpenInputStream(FileHandle file, std::string_view name) {
    const int channel = impl_->FreeNumber();
    OpenInputStream(std::move(file), name, channel);
    return HandleOf(channel);
}

ChannelHandle ChannelTable::OpenOutputStream(FileHandle file, std::string_view name,
                                             std::string_view lineEnd) {
    const int channel = impl_->FreeNumber();
    OpenOutputStream(std::move(file), name, channel, lineEnd);
    return HandleOf(channel);
}

bool NamesDevice(std::string_view name) {
    return DeviceOfName(name) != DeviceKind::File;
}

ChannelTable::ChannelTable(Screen& screen, const DosNames& names, Printer& printer, EndCheck& ends)
    : impl_(std::make_unique<Impl>(Impl{screen, names, printer, ends, {}, 0})) {}

ChannelTable::~ChannelTable() {
    AbandonAllChannels();
}

void ChannelTable::OpenInputChannel(std::string_view name, int channel) {
    impl_->ClaimNumber(channel);
    if (NamesDevice(name))
        throw Failure(FailureKind::BadFileMode);
    impl_->AddInput(name, channel, [&] { return impl_->names.ResolveExisting(name); });
}

void ChannelTable::OpenOutputChannel(std::string_view name, int channel) {
    impl_->ClaimNumber(channel);
    switch (DeviceOfName(name)) {
        case DeviceKind::Screen:
            impl_->Add(channel, name, std::nullopt, ScreenSink{impl_->screen});
            return;
        case DeviceKind::Printer:
            impl_->Add(channel, name, std::nullopt,
                       PrinterSink{LineOutput(PrinterWidth), PrinterOut{impl_->printer, nullptr}});
            return;
        case DeviceKind::File:
        case DeviceKind::StandardOutput:
            break;
    }
    impl_->AddOutput(name, channel, [&] { return impl_->names.ResolveForCreate(name); });
}

void ChannelTable::OpenInputFile(const std::filesystem::path& path, int channel) {
    impl_->AddInput(path.string(), channel, [&] { return path; });
}

void ChannelTable::OpenInputStream(FileHandle file, std::string_view name, int channel) {
    impl_->ClaimNumber(channel);
    impl_->Add(channel, name, std::nullopt, InputReader(std::move(file), impl_->ends));
}

void ChannelTable::OpenOutputStream(FileHandle file, std::string_view name, int channel,
                                    std::string_view lineEnd) {
    impl_->ClaimNumber(channel);
    LineOutput output(LineOutput::NoWidth, lineEnd);
    if (IsTerminal(file)) {
        impl_->Add(
            channel, name, std::nullopt,
            TerminalSink{output, TerminalOut{std::move(file), TerminalText(LocaleTakesUtf8())}});
        return;
    }
    impl_->Add(channel, name, std::nullopt, FileSink{output, FileOut{std::move(file)}});
}

void ChannelTable::CloseChannel(std::initializer_list<int> channels) {
    std::exception_ptr firstFailure;
    for (int channel : channels) {
        impl_->ForgetFound();
        auto node = impl_->channels.extract(channel);
        if (node.empty())
            continue;
        try {
            impl_->Finish(node.mapped());
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

void ChannelTable::CloseAllChannels() {
    impl_->ForgetFound();
    std::map<int, Channel> closing = std::move(impl_->channels);
    impl_->channels.clear();
    for (auto open = closing.begin(); open != closing.end(); ++open) {
        try {
            impl_->Finish(open->second);
        } catch (const std::exception&) {
            // The trap closes channels after a failure; one more changes nothing.
        } catch (...) {
            // Asked to end while waiting for the printer: the rest is abandoned, and
            // the request goes on to end the program.
            for (auto rest = std::next(open); rest != closing.end(); ++rest)
                impl_->Abandon(rest->second);
            throw;
        }
    }
}

void ChannelTable::AbandonAllChannels() {
    impl_->ForgetFound();
    std::map<int, Channel> closing = std::move(impl_->channels);
    impl_->channels.clear();
    for (auto& [number, open] : closing)
        impl_->Abandon(open);
}

bool ChannelTable::IsOpen(int channel) const {
    return impl_->channels.contains(channel);
}

void ChannelTable::WriteText(int channel, std::string_view text) {
    Channel& open = impl_->Output(channel);
    OnSink(open, [&](auto& sink) {
        sink.Text(text);
        Naming(open.name, [&] { sink.WriteOutFull(); });
    });
}

void ChannelTable::EndLine(int channel) {
    Channel& open = impl_->Output(channel);
    OnSink(open, [&](auto& sink) {
        sink.EndLine();
        Naming(open.name, [&] { sink.WriteOutFull(); });
    });
}

void ChannelTable::WriteBlanks(int channel, int count) {
    Channel& open = impl_->Output(channel);
    OnSink(open, [&](auto& sink) {
        sink.Blanks(count);
        Naming(open.name, [&] { sink.WriteOutFull(); });
    });
}

ChannelTable::LineBlock ChannelTable::WholeLineBlock(int channel) {
    Channel& open = impl_->Output(channel);
    LineOutput* lines = nullptr;
    // The printer has a line width, which the item-by-item writing keeps.
    std::visit(Overloaded{[](InputReader&) {}, [](ScreenSink&) {}, [](PrinterSink&) {},
                          [&](auto& sink) { lines = sink.Lines(); }},
               open.traffic);
    if (lines == nullptr)
        return LineBlock(*this, channel, nullptr, {});
    return LineBlock(*this, channel, lines->WholeLineText(), lines->LineEnd());
}

void ChannelTable::WholeLinesWritten(int channel, bool writeOut) {
    Channel& open = impl_->Output(channel);
    OnSink(open, [&](auto& sink) {
        if (LineOutput* lines = sink.Lines())
            lines->FindColumn();
        if (writeOut)
            Naming(open.name, [&] { sink.WriteOutFull(); });
    });
}

std::string ChannelTable::ReadTextField(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return ReaderOf(open).ReadTextField(); });
}

std::optional<std::string_view> ChannelTable::NextTextFieldView(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return ReaderOf(open).NextTextFieldView(); });
}

int16_t ChannelTable::ReadNumberField(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return ReaderOf(open).ReadNumberField(); });
}

std::string ChannelTable::ReadWholeLine(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return ReaderOf(open).ReadWholeLine(); });
}

bool ChannelTable::AtEndOfData(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return ReaderOf(open).AtEndOfData(); });
}

uint64_t ChannelTable::BytesTaken(int channel) {
    return ReaderOf(impl_->Input(channel)).BytesTaken();
}

std::optional<uint64_t> ChannelTable::FileSize(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return ReaderOf(open).FileSize(); });
}

std::string_view ChannelTable::PeekBytes(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return ReaderOf(open).PeekBytes(); });
}

size_t ChannelTable::ReadBytes(int channel, char* buffer, size_t capacity) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return ReaderOf(open).ReadBytes(buffer, capacity); });
}

void ChannelTable::PassOver(int channel, size_t count) {
    ReaderOf(impl_->Input(channel)).PassOver(count);
}

}  // namespace velmo
