#pragma once

namespace velmo {

// Ends the process with `status` once standard streams are flushed, without running the
// destructors of static objects and the exit handlers: a run without a terminal has
// closed everything of its own by then, and those would only touch pages of code read
// for nothing (about a tenth of a millisecond of a short run). Under the sanitizers the
// process exits as usual, so that their checks at exit still run.
[[noreturn]] void EndProcess(int status);

}  // namespace velmo
