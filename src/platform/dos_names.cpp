/*
 * Turns DOS-spelled names into host paths and lists what matches them. Split cuts the text apart
 * without touching the drive, WalkDirectories follows the directory components through FindEntry,
 * and the resolvers and Search then treat the last component each by its own rules. The root of
 * drive C and the current directory are fixed at construction, and Parent compares against that
 * root to know where ".." must stop. The path functions build paths and look at entries but create
 * nothing.
 */
#include "platform/dos_names.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/drive.h"
#include "platform/failure.h"
#include "platform/system_failure.h"
#include "platform/text_rules.h"

namespace velmo {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

bool IsDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

// The name under which a component exists in the directory: the component itself if
// it exists as spelled, else the first name (in sorted order) that differs only in case.
std::optional<std::string> FindEntry(Drive& drive, const fs::path& directory,
                                     const std::string& component) {
    const PathLook look = drive.Look(directory / component);
    if (look.Found())
        return component;
    // Only ENOENT leads on to the scan for another case; a different error, such as a refused
    // permission, is thrown with its host number rather than passed off as a missing name.
    if (look.error != ENOENT)
        ThrowSystemFailure(look.error, FailureKind::PathNotFound);
    std::optional<std::string> found;
    // NamesIn promises no order, so keeping the smallest match makes the choice repeatable: with
    // "Readme" and "README" both present, "readme" gives "README", because "E" sorts before "e".
    for (const std::string& name : drive.NamesIn(directory))
        if (!IsDotEntry(name) && EqualIgnoringCase(name, component) && (!found || name < *found))
            found = name;
    return found;
}

bool IsDirectory(Drive& drive, const fs::path& path) {
    const PathLook look = drive.Look(path);
    return look.Found() && look.status.kind == FileKind::Directory;
}

std::optional<DirectoryEntry> Describe(Drive& drive, const fs::path& directory,
                                       std::string_view name) {
    const PathLook look = drive.Look(directory / name);
    if (!look.Found())
        return std::nullopt;  // a dangling link or an entry that just went away
    DirectoryEntry entry;
    entry.name = std::string(name);
    entry.isDirectory = look.status.kind == FileKind::Directory;
    entry.isFile = look.status.kind == FileKind::File;
    entry.isHidden = name.starts_with('.') && !IsDotEntry(name);
    entry.size = look.status.size;
    return entry;
}

// "." and ".." first, as a DOS directory lists them, then by name.
bool ListedBefore(const DirectoryEntry& a, const DirectoryEntry& b) {
    auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
    if (rank(a.name) != rank(b.name))
        return rank(a.name) < rank(b.name);
    return a.name < b.name;
}

// Linear scan without recursion: characters are matched one by one, and a mismatch returns to the
// latest star. Going back to an earlier star is never needed, since the latest one can absorb
// whatever the earlier one could.
bool MatchFrom(std::string_view pattern, std::string_view name) {
    // Greedy matching with one backtrack point: the last "*" seen.
    size_t p = 0;
    size_t n = 0;
    size_t starAt = std::string_view::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || UpperCaseLetter(pattern[p]) == UpperCaseLetter(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starName = n;
        } else if (starAt != std::string_view::npos) {
            // The star takes one more character and the rest of the pattern starts again behind
            // it. For "*AB" on "aab", "B" fails against the second "a", so starName goes from 0 to
            // 1 and "AB" then matches "ab".
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars may remain, each standing for an empty run: "AB*" matches
    // "ab", "AB?" does not.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

bool WildcardMatches(std::string_view pattern, std::string_view name) {
    if (MatchFrom(pattern, name))
        return true;
    // For a name without a dot the ".*" is cut off and the rest must match by itself: "README.*"
    // is tried as "README", and "*.*" as "*".
    return pattern.ends_with(".*") && name.find('.') == std::string_view::npos &&
           MatchFrom(pattern.substr(0, pattern.size() - 2), name);
}

// A name taken apart: where it starts, the directories to walk and the last component.
struct DosNames::SplitName {
    // Set for a drive letter other than C; the letter itself is not kept, because no caller needs
    // it.
    bool otherDrive = false;
    bool fromRoot = false;
    std::vector<std::string> directories;
    std::string last;  // empty when the name ends with a separator
};

// Both paths are settled so that they can be compared as text: Parent and Search test for the root
// with ==, which would fail if a link or a dot component were left in one of them.
DosNames::DosNames(Drive& drive, fs::path driveC, fs::path currentDirectory)
    : drive_(&drive),
      driveC_(drive.Settled(driveC)),
      currentDirectory_(drive.Settled(currentDirectory)) {}

DosNames::SplitName DosNames::Split(std::string_view name) const {
    // A host path passed as a C string ends at its first NUL, so such a name would reach a
    // different file than the one spelled.
    if (name.find('\0') != std::string_view::npos)
        throw Failure(FailureKind::BadFileName);
    SplitName split;
    if (name.size() >= 2 && name[1] == ':' && IsLetter(name[0])) {
        split.otherDrive = UpperCaseLetter(name[0]) != 'C';
        name.remove_prefix(2);
    }
    // Tested after the drive prefix is gone, so "C:\A" starts at the root while "C:A" starts at
    // the current directory.
    split.fromRoot = !name.empty() && IsSeparator(name[0]);
    size_t start = 0;
    // Runs one step past the end so that the last component is closed too. "\A\\B" gives
    // directories {A} and last "B", the doubled separator adding nothing; "A\" gives {A} and an
    // empty last.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !IsSeparator(name[i]))
            continue;
        std::string component(name.substr(start, i - start));
        if (i == name.size())
            split.last = std::move(component);
        else if (!component.empty())
            split.directories.push_back(std::move(component));
        start = i + 1;
    }
    return split;
}

fs::path DosNames::Parent(const fs::path& directory) const {
    return directory == driveC_ ? directory : directory.parent_path();
}

fs::path DosNames::WalkDirectories(const SplitName& split) const {
    if (split.otherDrive)
        throw Failure(FailureKind::PathNotFound);
    fs::path directory = split.fromRoot ? driveC_ : currentDirectory_;
    for (const std::string& component : split.directories) {
        if (component == ".")
            continue;
        if (component == "..") {
            // A step back along the path as walked, not a lookup on the host: after going through
            // a link, ".." returns to the folder that holds the link.
            directory = Parent(directory);
            continue;
        }
        if (HasWildcard(component))
            throw Failure(FailureKind::PathNotFound);
        std::optional<std::string> found = FindEntry(*drive_, directory, component);
        // A missing component and one that is no directory end alike. The walk goes on with the
        // spelling found on the drive, so the finished path works on a host that tells cases
        // apart.
        if (!found || !IsDirectory(*drive_, directory / *found))
            throw Failure(FailureKind::PathNotFound);
        directory /= *found;
    }
    return directory;
}

fs::path DosNames::ResolveExisting(std::string_view name) const {
    SplitName split = Split(name);
    // The whole name is tested for emptiness, not the last component: "" is refused, but "C:"
    // passes and gives the current directory, and "\" gives the root. Testing before the walk lets
    // a bad name win over a missing path.
    if (name.empty() || HasWildcard(split.last))
        throw Failure(FailureKind::BadFileName);
    fs::path directory = WalkDirectories(split);
    if (split.last.empty() || split.last == ".")
        return directory;
    if (split.last == "..")
        return Parent(directory);
    std::optional<std::string> found = FindEntry(*drive_, directory, split.last);
    if (!found)
        throw Failure(FailureKind::FileNotFound);
    return directory / *found;
}

fs::path DosNames::ResolveForCreate(std::string_view name) const {
    SplitName split = Split(name);
    if (split.last.empty() || IsDotEntry(split.last) || HasWildcard(split.last))
        throw Failure(FailureKind::BadFileName);
    fs::path directory = WalkDirectories(split);
    // Only the last component may be absent. With "OUT.TXT" present, "out.txt" resolves to it, so
    // a write does not leave two files differing only in case.
    std::optional<std::string> found = FindEntry(*drive_, directory, split.last);
    return directory / found.value_or(split.last);
}

std::vector<DirectoryEntry> DosNames::Search(std::string_view pattern) const {
    SplitName split = Split(pattern);
    // Must come before WalkDirectories, which throws for another drive. A missing directory on C
    // still throws from there.
    if (split.otherDrive || split.last.empty())
        return {};
    fs::path directory = WalkDirectories(split);
    std::vector<DirectoryEntry> entries;
    // Without wildcards there is at most one entry, and no listing is read unless the exact
    // spelling is missing.
    if (!HasWildcard(split.last)) {
        std::optional<std::string> found =
            IsDotEntry(split.last) ? split.last : FindEntry(*drive_, directory, split.last);
        if (found)
            if (std::optional<DirectoryEntry> entry = Describe(*drive_, directory, *found))
                entries.push_back(*entry);
        return entries;
    }
    bool atRoot = directory == driveC_;  // a root directory has no "." and ".." entries
    for (const std::string& name : drive_->NamesIn(directory)) {
        if (IsDotEntry(name) && atRoot)
            continue;
        if (WildcardMatches(split.last, name))
            if (std::optional<DirectoryEntry> entry = Describe(*drive_, directory, name))
                entries.push_back(*entry);
    }
    std::sort(entries.begin(), entries.end(), ListedBefore);
    return entries;
}

// With "C:\HOME" current, "txt\" becomes "C:\HOME\TXT\*.*" and "D:a" becomes "D:\A".
// currentDirectory must hold at least its two drive characters, since substr(2) throws on a
// shorter text.
std::string CompletedListingPath(std::string_view directory, std::string_view currentDirectory) {
    std::string drive = "C";
    if (directory.size() >= 2 && directory[1] == ':' && IsLetter(directory[0])) {
        drive = std::string(1, directory[0]);
        directory.remove_prefix(2);
    }
    std::string path = drive + ":";
    if (directory.empty() || !IsSeparator(directory.front())) {
        // Only drive C has a current directory below its root.
        std::string_view current =
            UpperCaseLetter(drive[0]) == 'C' ? currentDirectory.substr(2) : "\\";
        path += current;
        if (!IsSeparator(path.back()))
            path += '\\';
    }
    path += directory;
    for (char& c : path)
        c = UpperCaseLetter(c);
    if (IsSeparator(path.back()))
        path += "*.*";
    return path;
}

std::string DosNames::CurrentDirectoryText() const {
    std::string text = "C:";
    // Relative to the root, the root itself comes out as "." and a folder outside it begins with
    // ".."; both leave the text at "C:", which the last line completes to "C:\".
    fs::path relative = currentDirectory_.lexically_relative(driveC_);
    bool onDrive = !relative.empty() && *relative.begin() != "..";
    if (onDrive && relative != ".") {
        for (const fs::path& component : relative) {
            text += '\\';
            for (char c : component.string())
                text += UpperCaseLetter(c);
        }
    }
    return text.size() == 2 ? text + '\\' : text;
}

uint64_t DosNames::FreeSpace() const {
    return drive_->FreeSpace(driveC_);
}

}  // namespace velmo
