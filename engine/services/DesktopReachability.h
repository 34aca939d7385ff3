#pragma once

#include <optional>
#include <string_view>

#include "engine/services/Reachability.h"

namespace engine {

// A desktop counts as on a local network unless it is told otherwise (the app's command line
// and scripts): offline, or on carrier data as a phone away from Wi-Fi.
class DesktopReachability : public Reachability {
  public:
    explicit DesktopReachability(bool offline = false)
        : state_(offline ? NetworkReachability::NotReachable
                         : NetworkReachability::ViaLocalAreaNetwork) {}
    explicit DesktopReachability(NetworkReachability state) : state_(state) {}

    NetworkReachability reachability() const override { return state_; }
    void setOffline(bool offline) {
        state_ =
            offline ? NetworkReachability::NotReachable : NetworkReachability::ViaLocalAreaNetwork;
    }
    void setState(NetworkReachability state) { state_ = state; }

    // "offline", "wifi" (a local network) or "cellular" (carrier data); none for anything else.
    static std::optional<NetworkReachability> fromName(std::string_view name) {
        if (name == "offline") return NetworkReachability::NotReachable;
        if (name == "wifi") return NetworkReachability::ViaLocalAreaNetwork;
        if (name == "cellular") return NetworkReachability::ViaCarrierDataNetwork;
        return std::nullopt;
    }

  private:
    NetworkReachability state_;
};

}  // namespace engine
