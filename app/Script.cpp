#include "app/Script.h"

#include <cmath>
#include <sstream>

#include "engine/core/ComponentRegistry.h"

namespace app {

engine::Result<std::vector<ScriptCommand>> parseScript(const std::string& text) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        size_t space = line.find(' ');
        std::string verb = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
        auto fail = [&](const std::string& why) {
            return engine::Error{"script line " + std::to_string(number) + ": " + why};
        };
        ScriptCommand c{ScriptCommand::Kind::Wait, rest, 0, number};
        if (verb == "wait") {
            auto s = engine::parse::toDouble(rest);
            if (!s || !std::isfinite(*s) || *s < 0) return fail("wait needs seconds");
            c.seconds = *s;
        } else if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
        } else if (verb == "type") {
            c.kind = ScriptCommand::Kind::Type;
        } else if (verb == "expect-top") {
            c.kind = ScriptCommand::Kind::ExpectTop;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        if (c.kind != ScriptCommand::Kind::Wait && c.kind != ScriptCommand::Kind::Type &&
            rest.empty())
            return fail(verb + " needs an argument");
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace app
