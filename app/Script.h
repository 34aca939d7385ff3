#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace app {

// One command of a --script file.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        TapAt,
        Key,
        Type,
        ExpectTop,
        Drag,
        Hold,
        Print,
        ExpectQuit,
        Network
    };
    Kind kind;
    std::string argument;  // path, key name, text or screen name; where a drag starts
    std::string target;    // where a drag ends
    double seconds = 0;    // for wait, drag and hold
    int line = 0;
    int x = 0, y = 0;  // for tap-at: window pixels, origin at the top left
};

// Parses the script text: one command a line, "# comment" and blank lines skipped. The paths
// of a tap and a drag are split at spaces; a path with spaces of its own is written in double
// quotes. Nothing may follow "expect-quit".
engine::Result<std::vector<ScriptCommand>> parseScript(const std::string& text);

}  // namespace app
