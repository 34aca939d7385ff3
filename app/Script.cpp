/*
 * Turns script text into a list of commands, one per line, checking each command's arguments
 * before anything is run. parseScript cuts a line into a verb and its remainder, then hands the
 * remainder to the small splitting helpers, which return failure without a message. parseScript
 * adds the wording and the line number. The first bad line ends the parse with an error, so a
 * caller gets the whole list or none of it.
 */
#include "app/Script.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/ComponentRegistry.h"

namespace app {

namespace {

// The finite check is needed because an infinite or NaN duration would pass the sign test alone.
// Zero is accepted.
std::optional<double> seconds(const std::string& text) {
    auto s = engine::parse::toDouble(text);
    if (!s || !std::isfinite(*s) || *s < 0) return std::nullopt;
    return *s;
}

// Splits "REST SECONDS" at its last space.
bool splitSeconds(const std::string& text, std::string& rest, double& out) {
    // Searching from the end lets the path keep spaces of its own: "Toy Box 2" gives "Toy Box" and
    // 2.
    size_t space = text.find_last_of(' ');
    if (space == std::string::npos) return false;
    auto s = seconds(text.substr(space + 1));
    if (!s) return false;
    rest = text.substr(0, space);
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    out = *s;
    return !rest.empty();
}

// Paths separated by spaces, each a plain path or a double-quoted one (which may hold
// spaces); none for a quote left open or glued to the next word.
std::optional<std::vector<std::string>> splitPaths(const std::string& text) {
    // For the text "A B" C with its quotes, the first word runs from index 1 to the closing quote
    // at 4, i moves to 5, the space there passes the glue check, and C runs to the end of the
    // text.
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // A quote counts only as the first character of a word; further in, it is an ordinary
        // character of a plain path.
        const bool quoted = text[i] == '"';
        const size_t begin = quoted ? i + 1 : i;
        const size_t end = text.find(quoted ? '"' : ' ', begin);
        if (quoted && end == std::string::npos) return std::nullopt;
        words.push_back(text.substr(begin, end == std::string::npos ? end : end - begin));
        i = end == std::string::npos ? text.size() : end + 1;
        if (quoted && i < text.size() && text[i] != ' ') return std::nullopt;
    }
    // An empty pair of quotes yields an empty word, which is refused here.
    for (const std::string& w : words)
        if (w.empty()) return std::nullopt;
    return words;
}

// "FROM TO": two paths.
bool splitTwoPaths(const std::string& text, std::string& from, std::string& to) {
    auto words = splitPaths(text);
    if (!words || words->size() != 2) return false;
    from = (*words)[0];
    to = (*words)[1];
    return true;
}

// "PATH": the rest of the line, or one double-quoted path (as a drag writes them).
bool onePath(const std::string& text, std::string& path) {
    if (text.empty() || text.front() != '"') {
        path = text;
        return !path.empty();
    }
    auto words = splitPaths(text);
    if (!words || words->size() != 1) return false;
    path = words->front();
    return true;
}

}  // namespace

engine::Result<std::vector<ScriptCommand>> parseScript(const std::string& text) {
    using Kind = ScriptCommand::Kind;
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that errors give the line's
        // position in the script text.
        ++number;
        // getline leaves the carriage return of a CRLF line ending in place.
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
        // Stands after the skip of blanks and comments, so those may still follow expect-quit.
        if (!out.empty() && out.back().kind == Kind::ExpectQuit)
            return fail("nothing can follow expect-quit");
        // Starts with the whole remainder as the argument, so verbs such as key, type and print
        // need only set their kind.
        ScriptCommand c{Kind::Wait, rest, {}, 0, number};
        if (verb == "wait") {
            auto s = seconds(rest);
            if (!s) return fail("wait needs seconds");
            c.seconds = *s;
        } else if (verb == "tap") {
            c.kind = Kind::Tap;
            if (!onePath(rest, c.argument))
                return fail("tap needs one PATH (a path with spaces in double quotes)");
        } else if (verb == "tap-at") {
            c.kind = Kind::TapAt;
            std::istringstream xy(rest);
            std::string extra;
            // Reading a third word catches surplus input. Fractions fail too: with "12.5 3", x
            // takes 12 and y cannot read ".5".
            if (!(xy >> c.x >> c.y) || (xy >> extra) || c.x < 0 || c.y < 0)
                return fail("tap-at needs X Y, window pixels from the top left");
            c.argument = rest;
        } else if (verb == "key") {
            c.kind = Kind::Key;
        } else if (verb == "type") {
            c.kind = Kind::Type;
        } else if (verb == "expect-top") {
            c.kind = Kind::ExpectTop;
        } else if (verb == "print") {
            c.kind = Kind::Print;
        } else if (verb == "hold") {
            c.kind = Kind::Hold;
            if (!splitSeconds(rest, c.argument, c.seconds)) return fail("hold needs PATH SECONDS");
        } else if (verb == "drag") {
            c.kind = Kind::Drag;
            std::string paths;
            // The seconds come off first, leaving exactly two paths to split.
            if (!splitSeconds(rest, paths, c.seconds) ||
                !splitTwoPaths(paths, c.argument, c.target))
                return fail("drag needs FROM TO SECONDS (a path with spaces in double quotes)");
        } else if (verb == "network") {
            c.kind = Kind::Network;
            if (rest != "offline" && rest != "wifi" && rest != "cellular")
                return fail("network needs offline, wifi or cellular");
        } else if (verb == "expect-quit") {
            c.kind = Kind::ExpectQuit;
            if (!rest.empty()) return fail("expect-quit takes no argument");
        } else {
            return fail("unknown command '" + verb + "'");
        }
        // Catches a bare key, print or expect-top. The exempt kinds are wait, which has checked
        // its number already, type, which may be empty, and expect-quit, which must be.
        if (c.kind != Kind::Wait && c.kind != Kind::Type && c.kind != Kind::ExpectQuit &&
            c.argument.empty())
            return fail(verb + " needs an argument");
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace app
