#pragma once

#include <string>
#include <string_view>

namespace velmo {

struct Program;

// File lines shown before a page pause: the height of rows 2 to 24.
inline constexpr int PageLength = 23;

// The 33 columns of the file banner on row 1 from column 48: "   File: " and a
// 24-column name field. A full name too long for the field shows as "..." and its
// last 21 characters, which hold the file's own name.
std::string FileBanner(std::string_view fullName);

// Main-menu "V": asks for names of files to show, relative to BulletinDirectory,
// or "?" for a listing of it, until the answer is empty.
void ViewFiles(Program& program);

}  // namespace velmo
