#include "channels/channel_table.h"

#include <exception>
#include <map>
#include <optional>

#include "channels/input_reader.h"
#include "channels/line_output.h"
#include "platform/dos_names.h"
#include "platform/drive.h"
#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/host_files.h"
#include "platform/printer.h"
#include "platform/terminal_text.h"
#include "platform/text_rules.h"
#include "screen/screen.h"

namespace velmo {

namespace {

enum class ChannelKind { DiskFile, Screen, Printer };

// Names whose first five characters (any case) select a device.
struct DeviceName {
    std::string_view name;
    ChannelKind kind;
};
constexpr DeviceName DeviceNames[] = {
    {"SCRN:", ChannelKind::Screen},
    {"LPT1:", ChannelKind::Printer},
};

constexpr int LowestChannel = 1;
constexpr int HighestChannel = 255;
constexpr int PrinterWidth = 80;
// Output to a disk file is written out whenever this much has gathered.
constexpr size_t OutputBlockSize = 64 * 1024;

ChannelKind KindOfName(std::string_view name) {
    std::string start = UpperCase(name.substr(0, 5));
    for (const DeviceName& device : DeviceNames)
        if (start == device.name)
            return device.kind;
    return ChannelKind::DiskFile;
}

struct Channel {
    std::string name;  // as the program opened it, for the failure's detail
    ChannelKind kind = ChannelKind::DiskFile;
    bool isInput = false;
    std::optional<FileIdentity> identity;    // disk files only
    std::optional<InputReader> reader;       // input channels
    FileHandle outputFile;                   // output to a disk file
    LineOutput output{LineOutput::NoWidth};  // output to a disk file or the printer
    std::unique_ptr<PrintJob> job;           // the printer's job, once text has come
    std::optional<TerminalText> terminal;    // output to a terminal: its controls made harmless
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

}  // namespace

struct ChannelTable::Impl {
    Screen& screen;
    const DosNames& names;
    Printer& printer;
    EndCheck& ends;
    std::map<int, Channel> channels;

    void ClaimNumber(int channel) const {
        if (channel < LowestChannel || channel > HighestChannel)
            throw Failure(FailureKind::BadFileNumber);
        if (channels.contains(channel))
            throw Failure(FailureKind::FileAlreadyOpen);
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
        if (!open.isInput)
            throw Failure(FailureKind::BadFileMode);
        return open;
    }

    Channel& Output(int channel) {
        Channel& open = Find(channel);
        if (open.isInput)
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
        Channel open;
        open.name = std::string(name);
        open.isInput = true;
        open.identity = IdentityOf(file);
        open.reader.emplace(std::move(file), ends);
        channels.emplace(channel, std::move(open));
    }

    template <class Resolve>
    void AddOutput(std::string_view name, int channel, Resolve resolve) {
        ClaimNumber(channel);
        Channel open;
        open.name = std::string(name);
        Naming(name, [&] {
            // Opened without emptying: a file open on another channel must stay as it is.
            FileHandle file = names.Files().OpenForWriting(resolve());
            FileIdentity identity = IdentityOf(file);
            if (IsOpenOnAChannel(identity))
                throw Failure(FailureKind::FileAlreadyOpen);
            Truncate(file);
            open.identity = identity;
            open.outputFile = std::move(file);
        });
        channels.emplace(channel, std::move(open));
    }

    // Output is written out a block at a time, to the disk file or to the printer's
    // job, so a long run never holds its whole output.
    void WriteOutFull(Channel& open) {
        if (open.output.Text().size() >= OutputBlockSize)
            WriteOut(open);
    }

    void WriteOut(Channel& open) {
        if (open.output.Text().empty())
            return;
        if (open.terminal) {
            WriteAll(open.outputFile, open.terminal->Shown(open.output.Text()));
        } else if (open.kind == ChannelKind::DiskFile) {
            WriteAll(open.outputFile, open.output.Text());
        } else {
            if (!open.job)
                open.job = printer.StartJob();
            open.job->Add(open.output.Text());
        }
        open.output.Clear();
    }

    // Writes out what the channel still holds and lets go of its file; a printer
    // channel that was written to hands its job to the printer.
    void Finish(Channel& open) {
        if (open.isInput || open.kind == ChannelKind::Screen)
            return;
        Naming(open.name, [&] {
            WriteOut(open);
            if (open.kind == ChannelKind::Printer) {
                if (open.job)
                    open.job->Finish();
                return;
            }
            if (open.terminal)
                WriteAll(open.outputFile, open.terminal->Rest());
            Close(open.outputFile);
        });
    }

    // As the program ends on a signal: disk files keep what was written to them, a
    // printer job not yet handed over is cancelled rather than printed in part.
    void Abandon(Channel& open) {
        try {
            if (open.kind == ChannelKind::DiskFile)
                Finish(open);
        } catch (const std::exception&) {
            // The program is ending; what could be kept has been.
        }
        open.job.reset();
    }
};

bool NamesDevice(std::string_view name) {
    return KindOfName(name) != ChannelKind::DiskFile;
}

ChannelTable::ChannelTable(Screen& screen, const DosNames& names, Printer& printer, EndCheck& ends)
    : impl_(std::make_unique<Impl>(Impl{screen, names, printer, ends, {}})) {}

ChannelTable::~ChannelTable() {
    AbandonAllChannels();
}

void ChannelTable::OpenInputChannel(std::string_view name, int channel) {
    impl_->ClaimNumber(channel);
    if (KindOfName(name) != ChannelKind::DiskFile)
        throw Failure(FailureKind::BadFileMode);
    impl_->AddInput(name, channel, [&] { return impl_->names.ResolveExisting(name); });
}

void ChannelTable::OpenOutputChannel(std::string_view name, int channel) {
    impl_->ClaimNumber(channel);
    if (KindOfName(name) == ChannelKind::DiskFile) {
        impl_->AddOutput(name, channel, [&] { return impl_->names.ResolveForCreate(name); });
        return;
    }
    Channel open;
    open.name = std::string(name);
    open.kind = KindOfName(name);
    if (open.kind == ChannelKind::Printer)
        open.output = LineOutput(PrinterWidth);
    impl_->channels.emplace(channel, std::move(open));
}

void ChannelTable::OpenInputFile(const std::filesystem::path& path, int channel) {
    impl_->AddInput(path.string(), channel, [&] { return path; });
}

void ChannelTable::OpenOutputFile(const std::filesystem::path& path, int channel) {
    impl_->AddOutput(path.string(), channel, [&] { return path; });
}

void ChannelTable::OpenStandardOutput(int channel) {
    OpenOutputStream(DuplicateStandardOutput(), StandardOutputName, channel, LineOutput::LfLineEnd);
}

void ChannelTable::OpenInputStream(FileHandle file, std::string_view name, int channel) {
    impl_->ClaimNumber(channel);
    Channel open;
    open.name = std::string(name);
    open.isInput = true;
    open.reader.emplace(std::move(file), impl_->ends);
    impl_->channels.emplace(channel, std::move(open));
}

void ChannelTable::OpenOutputStream(FileHandle file, std::string_view name, int channel,
                                    std::string_view lineEnd) {
    impl_->ClaimNumber(channel);
    Channel open;
    open.name = std::string(name);
    if (IsTerminal(file))
        open.terminal.emplace(LocaleTakesUtf8());
    open.outputFile = std::move(file);
    open.output = LineOutput(LineOutput::NoWidth, lineEnd);
    impl_->channels.emplace(channel, std::move(open));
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
    if (open.kind == ChannelKind::Screen) {
        impl_->screen.WriteText(text);
        return;
    }
    open.output.WriteText(text);
    Naming(open.name, [&] { impl_->WriteOutFull(open); });
}

void ChannelTable::EndLine(int channel) {
    Channel& open = impl_->Output(channel);
    if (open.kind == ChannelKind::Screen) {
        impl_->screen.EndLine();
        return;
    }
    open.output.EndLine();
    Naming(open.name, [&] { impl_->WriteOutFull(open); });
}

void ChannelTable::WriteBlanks(int channel, int count) {
    Channel& open = impl_->Output(channel);
    if (open.kind == ChannelKind::Screen) {
        impl_->screen.WriteBlanks(count);
        return;
    }
    open.output.WriteBlanks(count);
    Naming(open.name, [&] { impl_->WriteOutFull(open); });
}

ChannelTable::LineBlock ChannelTable::WholeLineBlock(int channel) {
    Channel& open = impl_->Output(channel);
    if (open.kind != ChannelKind::DiskFile)
        return {};
    return {open.output.WholeLineText(), open.output.LineEnd()};
}

void ChannelTable::WholeLinesWritten(int channel) {
    Channel& open = impl_->Output(channel);
    open.output.FindColumn();
    impl_->WriteOutFull(open);
}

std::string ChannelTable::ReadTextField(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return open.reader->ReadTextField(); });
}

std::string_view ChannelTable::ReadTextFieldView(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return open.reader->ReadTextFieldView(); });
}

int16_t ChannelTable::ReadNumberField(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return open.reader->ReadNumberField(); });
}

std::string ChannelTable::ReadWholeLine(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return open.reader->ReadWholeLine(); });
}

bool ChannelTable::AtEndOfData(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return open.reader->AtEndOfData(); });
}

uint64_t ChannelTable::BytesTaken(int channel) {
    return impl_->Input(channel).reader->BytesTaken();
}

std::optional<uint64_t> ChannelTable::FileSize(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return open.reader->FileSize(); });
}

std::string_view ChannelTable::PeekBytes(int channel) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return open.reader->PeekBytes(); });
}

size_t ChannelTable::ReadBytes(int channel, char* buffer, size_t capacity) {
    Channel& open = impl_->Input(channel);
    return Naming(open.name, [&] { return open.reader->ReadBytes(buffer, capacity); });
}

}  // namespace velmo
