#pragma once

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// The internet connection as the platform sees it; carrier data and a local network both
// count as online.
class Reachability {
  public:
    virtual ~Reachability() = default;

    virtual NetworkReachability reachability() const = 0;
    bool isOnline() const { return reachability() != NetworkReachability::NotReachable; }
};

}  // namespace engine
