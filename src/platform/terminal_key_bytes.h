#pragma once

#include <string>

#include "platform/key.h"

namespace velmo {

// The bytes a program on a terminal receives for a key: Enter as "\r", Backspace as
// DEL, code-page characters as UTF-8, cursor and function keys as the usual escape
// sequences. A key with no such bytes gives "".
std::string KeyToTerminalBytes(Key key);

}  // namespace velmo
