#pragma once

namespace velmo {

// The exit statuses of the program's runs.
namespace ExitStatus {
inline constexpr int Done = 0;
inline constexpr int Failed = 1;      // the message is on standard error
inline constexpr int UsageError = 2;  // the arguments were refused
inline constexpr int NotFound = 3;    // some names named no set
inline constexpr int Stale = 4;       // some sets were older than --max-age

// A run ended by a signal, as the shell reports one.
constexpr int EndedBySignal(int signal) {
    return 128 + signal;
}
}  // namespace ExitStatus

}  // namespace velmo
