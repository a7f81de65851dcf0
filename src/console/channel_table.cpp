/*
 * Routes numbered channels to the screen, the printer or disk files. An open call checks the
 * number and puts a Channel into one map; each later call looks it up there, through Input for
 * reading or Output for writing, and a channel opened the other way is refused. Screen text goes
 * straight through, while disk and printer text gathers in the channel's LineOutput. Disk text
 * leaves in blocks and the printer job whole at closing, so a channel must be closed for its last
 * text to arrive.
 */
#include "console/channel_table.h"

#include <exception>
#include <map>
#include <optional>

#include "console/input_reader.h"
#include "console/line_output.h"
#include "console/screen.h"
#include "console/screen_tab.h"
#include "console/text_rules.h"
#include "platform/dos_names.h"
#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/host_files.h"
#include "platform/printer.h"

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

// Only the first five characters count: "lpt1:x" is the printer, but "LPT1" without the colon is a
// disk file, as is an empty name.
ChannelKind KindOfName(std::string_view name) {
    std::string start = UpperCase(name.substr(0, 5));
    for (const DeviceName& device : DeviceNames)
        if (start == device.name)
            return device.kind;
    return ChannelKind::DiskFile;
}

// An input channel has its reader set and leaves both output members unused; a screen channel uses
// neither, as its text goes to the Screen object.
struct Channel {
    ChannelKind kind = ChannelKind::DiskFile;
    bool isInput = false;
    std::optional<FileIdentity> identity;    // disk files only
    std::optional<InputReader> reader;       // input channels
    FileHandle outputFile;                   // output to a disk file
    LineOutput output{LineOutput::NoWidth};  // output to a disk file or the printer
};

}  // namespace

struct ChannelTable::Impl {
    Screen& screen;
    const DosNames& names;
    Printer& printer;
    std::map<int, Channel> channels;

    // Checks the number but reserves nothing. The number is taken by the emplace that ends each
    // open call, so an open that throws leaves it free.
    void ClaimNumber(int channel) const {
        if (channel < LowestChannel || channel > HighestChannel)
            throw Failure(FailureText::BadFileNumber);
        if (channels.contains(channel))
            throw Failure(FailureText::FileAlreadyOpen);
    }

    // The reference points into the map: it stays good while other channels are opened, but not
    // once this one is closed.
    Channel& Find(int channel) {
        auto found = channels.find(channel);
        if (found == channels.end())
            throw Failure(FailureText::BadFileNumber);
        return found->second;
    }

    InputReader& Input(int channel) {
        Channel& open = Find(channel);
        if (!open.isInput)
            throw Failure(FailureText::BadFileMode);
        // AddInput is the one place that sets isInput, and it fills the reader too, so the reader
        // is there.
        return *open.reader;
    }

    Channel& Output(int channel) {
        Channel& open = Find(channel);
        if (open.isInput)
            throw Failure(FailureText::BadFileMode);
        return open;
    }

    // An empty identity never equals a given one, so channels without a file identity are passed
    // over.
    bool IsOpenOnAChannel(const FileIdentity& identity) const {
        for (const auto& [number, open] : channels)
            if (open.identity == identity)
                return true;
        return false;
    }

    void AddInput(const std::filesystem::path& path, int channel) {
        ClaimNumber(channel);
        FileHandle file = OpenForReading(path);
        Channel open;
        open.isInput = true;
        // Taken before the next line moves the handle into the reader.
        open.identity = IdentityOf(file);
        open.reader.emplace(std::move(file));
        channels.emplace(channel, std::move(open));
    }

    void AddOutput(const std::filesystem::path& path, int channel) {
        ClaimNumber(channel);
        // Opened without emptying: a file open on another channel must stay as it is.
        FileHandle file = OpenForWriting(path);
        FileIdentity identity = IdentityOf(file);
        // Input channels count too, so a file being read can't be opened for output. AddInput has
        // no such test: one file may be read on several channels.
        if (IsOpenOnAChannel(identity))
            throw Failure(FailureText::FileAlreadyOpen);
        // Emptying waits until the identity test has passed; done earlier, it would wipe a file
        // that another channel is using.
        Truncate(file);
        Channel open;
        open.identity = identity;
        open.outputFile = std::move(file);
        channels.emplace(channel, std::move(open));
    }

    // Disk output is written out a block at a time; the printer keeps its whole job.
    static void WriteOutFull(Channel& open) {
        // The test runs after the text is added, so a block may be larger than OutputBlockSize:
        // 65,535 bytes stay held, 65,536 or more go out together.
        if (open.kind == ChannelKind::DiskFile && open.output.Text().size() >= OutputBlockSize) {
            WriteAll(open.outputFile, open.output.Text());
            open.output.Clear();
        }
    }

    // Writes out what the channel still holds and lets go of its file.
    void Finish(Channel& open) {
        if (open.isInput)
            return;
        // A printer channel that was opened but never written to sends no job.
        if (open.kind == ChannelKind::Printer && !open.output.Text().empty())
            printer.PrintJob(open.output.Text());
        if (open.kind != ChannelKind::DiskFile)
            return;
        WriteAll(open.outputFile, open.output.Text());
        open.output.Clear();
        Close(open.outputFile);
    }
};

bool NamesDevice(std::string_view name) {
    return KindOfName(name) != ChannelKind::DiskFile;
}

// Impl keeps references, so the screen, names and printer must outlive the table; the destructor
// may still print.
ChannelTable::ChannelTable(Screen& screen, const DosNames& names, Printer& printer)
    : impl_(std::make_unique<Impl>(Impl{screen, names, printer, {}})) {}

ChannelTable::~ChannelTable() {
    CloseAllChannels();
}

void ChannelTable::OpenInputChannel(std::string_view name, int channel) {
    // Checked here as well as in AddInput, so a bad number is reported ahead of a bad mode or a
    // name that can't be resolved.
    impl_->ClaimNumber(channel);
    if (KindOfName(name) != ChannelKind::DiskFile)
        throw Failure(FailureText::BadFileMode);
    impl_->AddInput(impl_->names.ResolveExisting(name), channel);
}

void ChannelTable::OpenOutputChannel(std::string_view name, int channel) {
    impl_->ClaimNumber(channel);
    Channel open;
    open.kind = KindOfName(name);
    if (open.kind == ChannelKind::DiskFile) {
        impl_->AddOutput(impl_->names.ResolveForCreate(name), channel);
        return;
    }
    // Only printer lines break, after 80 printable characters; disk output keeps NoWidth.
    if (open.kind == ChannelKind::Printer)
        open.output = LineOutput(PrinterWidth);
    impl_->channels.emplace(channel, std::move(open));
}

void ChannelTable::OpenInputFile(const std::filesystem::path& path, int channel) {
    impl_->AddInput(path, channel);
}

void ChannelTable::OpenOutputFile(const std::filesystem::path& path, int channel) {
    impl_->AddOutput(path, channel);
}

// The kind stays DiskFile, so this text gathers and goes out in blocks like a file's. No identity
// is set, so it never counts as an open file.
void ChannelTable::OpenStandardOutput(int channel) {
    impl_->ClaimNumber(channel);
    Channel open;
    open.outputFile = DuplicateStandardOutput();
    open.output = LineOutput(LineOutput::NoWidth, LineOutput::LfLineEnd);
    impl_->channels.emplace(channel, std::move(open));
}

// Tries every listed channel before reporting: if 1 and 3 fail out of {1, 2, 3}, channel 2 is
// still finished and the failure of 1 is thrown. Numbers that aren't open are skipped.
void ChannelTable::CloseChannel(std::initializer_list<int> channels) {
    std::exception_ptr firstFailure;
    for (int channel : channels) {
        // Taken out of the map before Finish, so the number is free again even when finishing
        // fails.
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
    std::map<int, Channel> closing = std::move(impl_->channels);
    // A map that has been moved from may hold anything, so it is emptied explicitly.
    impl_->channels.clear();
    for (auto& [number, open] : closing) {
        try {
            impl_->Finish(open);
        } catch (...) {
            // The trap closes channels after a failure; one more changes nothing.
        }
    }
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
    Impl::WriteOutFull(open);
}

void ChannelTable::EndLine(int channel) {
    Channel& open = impl_->Output(channel);
    if (open.kind == ChannelKind::Screen) {
        impl_->screen.EndLine();
        return;
    }
    open.output.EndLine();
    Impl::WriteOutFull(open);
}

void ChannelTable::TabTo(int channel, int column) {
    Channel& open = impl_->Output(channel);
    if (open.kind == ChannelKind::Screen) {
        // The qualifier is needed because the member TabTo hides the free function of the same
        // name.
        velmo::TabTo(impl_->screen, column);
        return;
    }
    open.output.TabTo(column);
    Impl::WriteOutFull(open);
}

// Gives null for the screen and the printer, whose text can't be added this way. Text appended
// through the pointer bypasses the column count, so WholeLinesWritten has to follow.
std::string* ChannelTable::WholeLineBlock(int channel) {
    Channel& open = impl_->Output(channel);
    if (open.kind != ChannelKind::DiskFile)
        return nullptr;
    return open.output.WholeLineText();
}

void ChannelTable::WholeLinesWritten(int channel) {
    Channel& open = impl_->Output(channel);
    // Recounts the column from the text after the last line feed, so it must run before
    // WriteOutFull can clear that text.
    open.output.FindColumn();
    Impl::WriteOutFull(open);
}

// Commas inside quotes belong to the field: "a,b",c gives a,b and then c.
std::string ChannelTable::ReadTextField(int channel) {
    return impl_->Input(channel).ReadTextField();
}

std::string_view ChannelTable::ReadTextFieldView(int channel) {
    return impl_->Input(channel).ReadTextFieldView();
}

// A field that isn't a number gives 0 rather than a failure.
int16_t ChannelTable::ReadNumberField(int channel) {
    return impl_->Input(channel).ReadNumberField();
}

std::string ChannelTable::ReadWholeLine(int channel) {
    return impl_->Input(channel).ReadWholeLine();
}

bool ChannelTable::AtEndOfData(int channel) {
    return impl_->Input(channel).AtEndOfData();
}

uint64_t ChannelTable::BytesTaken(int channel) {
    return impl_->Input(channel).BytesTaken();
}

std::string_view ChannelTable::PeekBytes(int channel) {
    return impl_->Input(channel).PeekBytes();
}

size_t ChannelTable::ReadBytes(int channel, char* buffer, size_t capacity) {
    return impl_->Input(channel).ReadBytes(buffer, capacity);
}

}  // namespace velmo
