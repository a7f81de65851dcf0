#pragma once

#include <string>

namespace velmo {

class Failure;

// Who a failure is told to. The menus word it as their other messages, the message
// first and then what it befell ("Path not found: C:\NODIR\OUT.TXT"); the command
// line as the host's tools word theirs, the file first and then the host's own words
// for a failed system call or else the message ("out.txt: No space left on device").
enum class FailureAudience { Menus, CommandLine };

// The failure with its detail, as one text for the audience: the only place where a
// failure is put into words.
std::string FailureWords(const Failure& failure, FailureAudience audience);

}  // namespace velmo
