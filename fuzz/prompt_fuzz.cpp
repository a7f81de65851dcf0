// Typed answers through PromptText and PromptNumber, one prompt after the other
// until the keys run out. A broken answer only brings "Redo from start" (and
// "Overflow"), never a failure; Ctrl+C and the end of the keys are the only other
// ways out.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "key_script.h"
#include "platform/end_request.h"
#include "platform/failure.h"
#include "screen/console.h"
#include "screen/line_editor.h"
#include "screen/prompt.h"
#include "support/scripted_terminal.h"

using velmo::fuzzing::FuzzBytes;
using velmo::fuzzing::Require;

namespace {

constexpr size_t MaxInput = 2048;

// Which prompt the first byte asks: a text prompt, a pause on row 25 that stays on
// its row, or a number prompt.
enum class PromptKind { Text, Pause, Number };

void Ask(velmo::Console& console, PromptKind kind) {
    velmo::Screen& screen = console.screen;
    switch (kind) {
        case PromptKind::Text: {
            std::string answer = velmo::PromptText(console, "Satellite Name: ");
            Require(answer.size() <= velmo::MaxAnswerLength, "an answer fits the answer line");
            break;
        }
        case PromptKind::Pause: {
            screen.PlaceCursor(25, 1);
            std::string answer =
                velmo::PromptText(console, "<Enter> to continue: ", velmo::AfterEnter::StayOnRow);
            Require(answer.size() <= velmo::MaxAnswerLength, "an answer fits the answer line");
            break;
        }
        case PromptKind::Number:
            velmo::PromptNumber(console, "Satellite Number to Erase: ");
            break;
    }
    Require(screen.RawCursorRow() >= 1 && screen.RawCursorRow() <= 25,
            "the cursor stays on the screen");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInput)
        return 0;
    FuzzBytes in(data, size);
    const PromptKind kind = static_cast<PromptKind>(in.Byte() % 3);
    velmo::testing::ScriptedTerminal terminal;
    terminal.keepWaitScreens = false;
    velmo::Console console{terminal};
    // As the main menu leaves it: the whole screen as region.
    console.screen.SetScrollRegion();
    const std::string_view keys = in.Rest();
    velmo::fuzzing::QueueKeys(terminal, reinterpret_cast<const uint8_t*>(keys.data()), keys.size());
    try {
        for (;;)
            Ask(console, kind);
    } catch (const velmo::BreakRequested&) {
    } catch (const velmo::testing::ScriptExhausted&) {
    }
    return 0;
}
