/*
 * Turns request statuses and errors into fixed words through two switches; the views point at
 * string literals, so callers can keep them without a copy.
 */
#include "engine/delivery/PackRequest.h"

namespace engine {

std::string_view packStatusName(PackStatus status) {
    switch (status) {
        case PackStatus::Pending:
            return "Pending";
        case PackStatus::Retrieving:
            return "Retrieving";
        case PackStatus::Available:
            return "Available";
        case PackStatus::Loading:
            return "Loading";
        case PackStatus::Loaded:
            return "Loaded";
        case PackStatus::Failed:
            return "Failed";
        case PackStatus::WaitingForWifi:
            return "WaitingForWifi";
    }
    // Reached only by a value outside the enumerators. With no default label above, a compiler can
    // warn when a new status has no case.
    return "Unknown";
}

std::string_view packErrorName(PackError error) {
    switch (error) {
        case PackError::None:
            return "None";
        case PackError::NetworkUnavailable:
            return "NetworkUnavailable";
        case PackError::PackUnavailable:
            return "PackUnavailable";
        case PackError::InsufficientStorage:
            return "InsufficientStorage";
        case PackError::DownloadFailed:
            return "DownloadFailed";
        case PackError::Canceled:
            return "Canceled";
        case PackError::InvalidRequest:
            return "InvalidRequest";
    }
    // The same fallback as for statuses; a new error needs its own case above.
    return "Unknown";
}

}  // namespace engine
