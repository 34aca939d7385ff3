#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from outside (a file name, a preference key) as it may appear in one log line: control
// characters (C0, DEL and the C1 range) and the backslash are written as escapes, so that such
// text can never end the line or forge another.
std::string logSafe(std::string_view text);

}  // namespace engine
