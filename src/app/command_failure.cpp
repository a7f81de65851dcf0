#include "app/command_failure.h"

#include <exception>
#include <new>
#include <optional>

#include "app/command_output.h"
#include "app/error_stream.h"
#include "app/exit_status.h"
#include "console/program.h"
#include "platform/end_request.h"
#include "platform/failure.h"
#include "platform/failure_wording.h"

namespace velmo {

namespace {

// Closes what the run left open; what was written to standard output stays there.
void EndRun(Program& program, const ErrorStream& errors, CommandOutput& output) {
    program.channels.CloseAllChannels();
    if (std::optional<std::string> line = DiscardCommandOutput(output))
        errors.Message(*line);
}

}  // namespace

int GuardedCommand(Program& program, const ErrorStream& errors, CommandOutput& output,
                   const std::function<int()>& work) {
    std::optional<std::string> told;
    int status = ExitStatus::Failed;
    try {
        return work();
    } catch (const Failure& failure) {
        told = FailureWords(failure, FailureAudience::CommandLine);
    } catch (const std::bad_alloc&) {
        told = OutOfMemoryText;
    } catch (const EndRequested& end) {
        status = ExitStatus::EndedBySignal(end.signal);
    } catch (const std::exception& failure) {
        // Nothing of the program's own throws these; the run still ends in order.
        told = failure.what();
    }
    if (told)
        errors.Message(*told);
    try {
        EndRun(program, errors, output);
    } catch (const std::exception&) {
        // The run has failed already; closing what is left adds nothing to say.
    }
    return status;
}

}  // namespace velmo
