#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace app {

// One command of a --script file.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Key, Type, ExpectTop, Drag, Hold, Print, ExpectQuit, Network };
    Kind kind;
    std::string argument;  // path, key name, text or screen name; where a drag starts
    std::string target;    // where a drag ends
    double seconds = 0;    // for wait, drag and hold
    int line = 0;
};

// Parses the script text: one command a line, "# comment" and blank lines skipped. A drag's
// two paths are split at the space between them; a path with spaces of its own is written in
// double quotes. Nothing may follow "expect-quit".
engine::Result<std::vector<ScriptCommand>> parseScript(const std::string& text);

}  // namespace app
