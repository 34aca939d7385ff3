/*
 * Turns the text of one fault rule into a PackFaultRule and writes it into a delivery service's
 * faults. parse() cuts the text from left to right, first the pack, then the kind, then the
 * fraction and error, and refuses it at the first part that does not fit; applyTo() relies on
 * those checks and makes none itself.
 */
#include "engine/delivery/PackFaultRule.h"

#include <charconv>
#include <cmath>

#include "engine/delivery/PackName.h"

namespace engine {

// Compares with packErrorName(), so both directions share one spelling. An error value added to
// the enum must be added to this list to be accepted.
std::optional<PackError> parsePackError(std::string_view name) {
    for (PackError e :
         {PackError::NetworkUnavailable, PackError::PackUnavailable, PackError::InsufficientStorage,
          PackError::DownloadFailed, PackError::Canceled, PackError::InvalidRequest}) {
        if (packErrorName(e) == name) return e;
    }
    return std::nullopt;
}

Result<PackFaultRule> PackFaultRule::parse(std::string_view text) {
    auto bad = [&](const std::string& why) {
        return Error{"pack fault '" + std::string(text) + "': " + why};
    };
    PackFaultRule fault;
    std::string_view rest = text;
    if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        fault.pack = std::string(rest.substr(0, colon));
        if (!isValidPackName(fault.pack)) return bad("not a pack name");
        rest = rest.substr(colon + 1);
    }
    const std::size_t atSign = rest.find('@');
    // Without an '@', substr(0, npos) takes all the remaining text as the kind.
    fault.kind = std::string(rest.substr(0, atSign));
    const bool needsFraction =
        fault.kind == "fail" || fault.kind == "stall" || fault.kind == "cancel";
    if (!needsFraction && fault.kind != "corrupt" && fault.kind != "missing" &&
        fault.kind != "nospace") {
        return bad("unknown kind; fail@F[=ERROR], stall@F, cancel@F, corrupt, missing, nospace");
    }
    if (needsFraction != (atSign != std::string_view::npos)) {
        return bad(needsFraction ? "needs @F, a fraction from 0 to 1" : "takes no @F");
    }
    if (!needsFraction) return fault;
    std::string_view fraction = rest.substr(atSign + 1);
    if (const std::size_t eq = fraction.find('='); eq != std::string_view::npos) {
        if (fault.kind != "fail") return bad("only fail takes =ERROR");
        std::optional<PackError> error = parsePackError(fraction.substr(eq + 1));
        if (!error) return bad("unknown error '" + std::string(fraction.substr(eq + 1)) + "'");
        fault.error = *error;
        fraction = fraction.substr(0, eq);
    }
    // The number must use up the whole text, so "0.5x" is refused. from_chars also accepts "nan"
    // and "inf", hence the isfinite test.
    auto [end, ec] = std::from_chars(fraction.data(), fraction.data() + fraction.size(), fault.at);
    if (ec != std::errc() || end != fraction.data() + fraction.size() || fraction.empty() ||
        !std::isfinite(fault.at) || fault.at < 0 || fault.at > 1) {
        return bad("needs @F, a fraction from 0 to 1");
    }
    return fault;
}

// Sets only the fields of its own kind, so several rules for one pack add up.
void PackFaultRule::applyTo(PackDelivery& delivery) const {
    PackDelivery::Faults& f = pack.empty() ? delivery.faults() : delivery.faults(pack);
    if (kind == "fail") {
        f.failAtProgress = at;
        f.failError = error;
    } else if (kind == "stall") {
        f.stallAtProgress = at;
    } else if (kind == "cancel") {
        f.cancelAtProgress = at;
    } else if (kind == "corrupt") {
        f.corruptDownload = true;
    } else if (kind == "missing") {
        f.missing = true;
    } else if (kind == "nospace") {
        f.noSpace = true;
    }
}

}  // namespace engine
