#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace app {

// One command of a --script file.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Key, Type, ExpectTop };
    Kind kind;
    std::string argument;  // path, key name, text or screen name
    double seconds = 0;    // for wait
    int line = 0;
};

// Parses the script text: one command a line, "# comment" and blank lines skipped.
engine::Result<std::vector<ScriptCommand>> parseScript(const std::string& text);

}  // namespace app
