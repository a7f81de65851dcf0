/*
 * Words one failure in two orders, chosen by audience. Only the command line looks at the host's
 * error number, and both forms leave out the colon when there is no detail.
 */
#include "platform/failure_wording.h"

#include "platform/failure.h"
#include "platform/system_failure.h"

namespace velmo {

namespace {

std::string MenuWords(const Failure& failure) {
    if (failure.Detail().empty())
        return failure.what();
    return std::string(failure.what()) + ": " + failure.Detail();
}

std::string CommandLineWords(const Failure& failure) {
    // 0 means no system call failed, so the failure's own message serves.
    const std::string reason =
        failure.HostError() != 0 ? HostErrorText(failure.HostError()) : std::string(failure.what());
    if (failure.Detail().empty())
        return reason;
    return failure.Detail() + ": " + reason;
}

}  // namespace

std::string FailureWords(const Failure& failure, FailureAudience audience) {
    switch (audience) {
        case FailureAudience::Menus:
            return MenuWords(failure);
        case FailureAudience::CommandLine:
            return CommandLineWords(failure);
    }
    return MenuWords(failure);
}

}  // namespace velmo
