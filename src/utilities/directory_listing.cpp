#include "utilities/directory_listing.h"

#include <algorithm>
#include <vector>

#include "channels/number_format.h"
#include "console/program.h"
#include "platform/dos_names.h"
#include "platform/failure.h"

namespace velmo {

namespace {

constexpr size_t NameColumns = 8;
constexpr size_t ExtensionColumns = 4;  // the dot and three characters
constexpr std::string_view DirectoryMark = "<DIR> ";
constexpr std::string_view FileMark = "      ";
constexpr std::string_view FreeSpaceText = "Bytes free";
constexpr int HeaderBlanks = 20;

std::string Padded(std::string text, size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// The width of an entry of `length` characters written in full: whole cells, and
// for one that wraps past column 80, whole cells on its last row, so the entries
// after it stay in the columns 1, 19, 37 and 55.
size_t FullNameWidth(size_t length) {
    auto roundUp = [](size_t width) {
        return (width + ListingCellWidth - 1) / ListingCellWidth * ListingCellWidth;
    };
    if (length <= 4 * ListingCellWidth)
        return roundUp(length);
    size_t lastRow = (length - 1) % ScreenColumns + 1;
    return length - lastRow + std::min<size_t>(roundUp(lastRow), ScreenColumns);
}

bool Listed(const DirectoryEntry& entry) {
    return !entry.isHidden && (entry.isFile || entry.isDirectory);
}

}  // namespace

std::string ListingCell(const DirectoryEntry& entry) {
    std::string_view name = entry.name;
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view extension = dot == name.npos ? "" : name.substr(dot);
    std::string_view mark = entry.isDirectory ? DirectoryMark : FileMark;
    if (base.size() <= NameColumns && extension.size() <= ExtensionColumns)
        return Padded(std::string(base), NameColumns) +
               Padded(std::string(extension), ExtensionColumns) + std::string(mark);
    size_t width = FullNameWidth(name.size() + mark.size());
    return Padded(std::string(name), width - mark.size()) + std::string(mark);
}

void ListDirectory(Program& program) {
    Screen& screen = program.console.screen;
    const DosNames& names = program.host.names;
    const std::string& directory = program.settings.BulletinDirectory;

    screen.ClearRegion();
    screen.EndLine();
    std::string currentDirectory = names.CurrentDirectoryText();
    std::string pattern = CompletedListingPath(directory, currentDirectory);
    screen.WriteText(currentDirectory);
    screen.EndLine();

    std::vector<DirectoryEntry> entries;
    try {
        entries = names.Search(pattern);
    } catch (const Failure& failure) {
        throw WithDetail(failure, pattern);
    }
    std::erase_if(entries, [](const DirectoryEntry& entry) { return !Listed(entry); });
    if (entries.empty())
        throw Failure(FailureKind::FileNotFound, pattern);
    for (const DirectoryEntry& entry : entries) {
        screen.WriteText(ListingCell(entry));
        // The raw column: an entry that fills its row up to column 80 ends it too.
        if (ScreenColumns + 1 - screen.RawCursorColumn() < ListingCellWidth)
            screen.EndLine();
    }
    screen.EndLine();
    screen.WriteText(IntegerPrintItem(static_cast<int64_t>(names.FreeSpace())));
    screen.WriteText(FreeSpaceText);
    screen.EndLine();

    // The header row is written over with the directory that was listed.
    int row = screen.CursorRow();
    int column = screen.CursorColumn();
    screen.PlaceCursor(screen.Region().top + 1, 1);
    screen.WriteText(directory);
    screen.WriteBlanks(HeaderBlanks);
    screen.PlaceCursor(row, column);
}

}  // namespace velmo
