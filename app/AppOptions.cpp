/*
 * Turns the command-line arguments into an AppOptions in one pass from left to right. The first
 * argument that is unknown, lacks its value or is out of range ends the pass with an error that
 * names it, so a caller gets either a complete set of options or none. An option given twice keeps
 * its last value, except --pack-fault, which collects its rules. The usage text is written by hand
 * and has to follow the branches of parseOptions.
 */
#include "app/AppOptions.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/services/DesktopReachability.h"

namespace app {

std::string usage() {
    return "usage: kidsapp [--headless] [--data DIR] [--home DIR] [--seconds S] [--script FILE]\n"
           "               [--screenshot FILE --at S] [--keyboard] [--offline] [--language NAME]\n"
           "               [--country CC] [--sdk N] [--seed N] [--trace] [--monkey EVENTS]\n"
           "               [--network offline|wifi|cellular] [--wifi-only]\n"
           "               [--pack-bandwidth BYTES] [--pack-fault [PACK:]KIND]...\n"
           "               [--cellular-answer accept|deny|wait|never] [--window-size WxH]\n";
}

namespace {

// "1280x720": two whole numbers of pixels, each from 1 to 16384.
std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
    // Splits at the first small x: "1280x720" gives 1280 and 720, while "1280X720" has none and is
    // refused.
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = engine::parse::toInt(text.substr(0, x));
    auto h = engine::parse::toInt(text.substr(x + 1));
    constexpr int kMax = 16384;
    // Whether both halves parsed is tested first, as the comparisons after it read the numbers.
    if (!w || !h || *w < 1 || *h < 1 || *w > kMax || *h > kMax) return std::nullopt;
    return std::pair{*w, *h};
}

}  // namespace

engine::Result<AppOptions> parseOptions(const std::vector<std::string>& args) {
    AppOptions o;
#ifdef KIDSAPP_DEFAULT_DATA
    o.dataDir = KIDSAPP_DEFAULT_DATA;
#else
    o.dataDir = "data";
#endif
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop's own step then passes over it. It takes whatever
        // comes next, even if that looks like an option. The reference a was bound before the move
        // and still names the option in messages.
        auto value = [&]() -> engine::Result<std::string> {
            if (i + 1 >= args.size()) return engine::Error{a + " needs a value"};
            return args[++i];
        };
        // Writes to out only on success, so a failed --at leaves the earlier value.
        auto number = [&](double& out) -> engine::Status {
            auto v = value();
            if (!v) return v.error();
            auto d = engine::parse::toDouble(*v);
            // Infinity and NaN are turned away by isfinite; the comparison alone would let NaN
            // through, since NaN < 0 is false.
            if (!d || !std::isfinite(*d) || *d < 0)
                return engine::Error{a + ": '" + *v + "' is not a number of seconds"};
            out = *d;
            return {};
        };
        // Starts out as success. Only the branches that use number set it, and the test at the end
        // of the turn covers them; the others return their errors directly.
        engine::Status s;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--keyboard") {
            o.keyboard = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--wifi-only") {
            o.wifiOnly = true;
        } else if (a == "--network" || a == "--pack-fault" || a == "--cellular-answer" ||
                   a == "--pack-bandwidth") {
            auto v = value();
            if (!v) return v.error();
            if (a == "--network") {
                // An unknown name leaves the optional empty, which the next test turns into the
                // error.
                o.network = engine::DesktopReachability::fromName(*v);
                if (!o.network)
                    return engine::Error{a + ": '" + *v + "' is not offline, wifi or cellular"};
            } else if (a == "--pack-fault") {
                auto fault = engine::PackFaultRule::parse(*v);
                if (!fault) return fault.error();
                o.packFaults.push_back(*fault);
            } else if (a == "--cellular-answer") {
                using Answer = engine::PackDelivery::CellularAnswer;
                if (*v == "accept")
                    o.cellularAnswer = Answer::Accept;
                else if (*v == "deny")
                    o.cellularAnswer = Answer::Deny;
                else if (*v == "wait")
                    o.cellularAnswer = Answer::Wait;
                else if (*v == "never")
                    o.cellularAnswer = Answer::Never;
                else
                    return engine::Error{a + ": '" + *v + "' is not accept, deny, wait or never"};
            } else {
                auto d = engine::parse::toDouble(*v);
                // Zero is refused here too, unlike in number.
                if (!d || !std::isfinite(*d) || *d <= 0)
                    return engine::Error{a + ": '" + *v + "' is not a number of bytes per second"};
                o.packBandwidth = *d;
            }
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data" || a == "--home" || a == "--script" || a == "--screenshot" ||
                   a == "--language" || a == "--country") {
            auto v = value();
            if (!v) return v.error();
            // The six options share one fetch of the value, and only one of these tests can match.
            if (a == "--data") o.dataDir = *v;
            if (a == "--home") o.home = std::filesystem::path(*v);
            if (a == "--script") o.script = std::filesystem::path(*v);
            if (a == "--screenshot") o.screenshot = std::filesystem::path(*v);
            if (a == "--language") o.language = *v;
            if (a == "--country") o.country = *v;
        } else if (a == "--seconds") {
            double d = 0;
            s = number(d);
            // After a failure d is still 0, but the test at the end of the turn returns the error
            // and drops o.
            o.seconds = d;
        } else if (a == "--at") {
            s = number(o.screenshotAt);
        } else if (a == "--monkey") {
            auto v = value();
            if (!v) return v.error();
            auto n = engine::parse::toInt(*v);
            if (!n || *n < 1) return engine::Error{a + ": '" + *v + "' is not a number of events"};
            o.monkey = *n;
        } else if (a == "--window-size") {
            auto v = value();
            if (!v) return v.error();
            auto size = parseWindowSize(*v);
            if (!size) return engine::Error{a + ": '" + *v + "' is not WIDTHxHEIGHT in pixels"};
            o.windowSize = *size;
        } else if (a == "--sdk" || a == "--seed") {
            auto v = value();
            if (!v) return v.error();
            auto n = engine::parse::toInt(*v);
            // Zero is a valid seed and SDK level; a negative number would turn into a huge seed in
            // the unsigned cast below.
            if (!n || *n < 0) return engine::Error{a + ": '" + *v + "' is not a whole number"};
            if (a == "--sdk") o.sdk = *n;
            if (a == "--seed") o.seed = static_cast<std::uint64_t>(*n);
        } else {
            return engine::Error{"unknown option '" + a + "'"};
        }
        if (!s) return s.error();
    }
    return o;
}

}  // namespace app
