#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/delivery/PackDelivery.h"

namespace engine {

// One fault for the delivery service, written "[PACK:]KIND": fail@F[=ERROR] (the transfer
// breaks off at the fraction F, with DownloadFailed or the named error), stall@F, cancel@F,
// corrupt, missing, nospace. Without a pack it applies to every pack without faults of its own.
struct PackFaultRule {
    std::string pack;
    std::string kind;  // "fail", "stall", "cancel", "corrupt", "missing", "nospace"
    double at = 0;
    PackError error = PackError::DownloadFailed;

    static Result<PackFaultRule> parse(std::string_view text);
    void applyTo(PackDelivery& delivery) const;
};

// The error of its log name ("NetworkUnavailable"); none for another text or "None".
std::optional<PackError> parsePackError(std::string_view name);

}  // namespace engine
