/*
 * Keeps one process-wide hook for the end check; while none is set, asking does nothing.
 */
#include "platform/end_check.h"

namespace velmo {

namespace {
EndRequestCheck installedCheck = nullptr;
}  // namespace

void CheckEndRequested() {
    if (installedCheck != nullptr)
        installedCheck();
}

void SetEndRequestCheck(EndRequestCheck check) {
    installedCheck = check;
}

}  // namespace velmo
