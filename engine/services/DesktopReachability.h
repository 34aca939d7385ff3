#pragma once

#include "engine/services/Reachability.h"

namespace engine {

// A desktop counts as on a local network unless it is told it is offline (a command-line
// switch of the app).
class DesktopReachability : public Reachability {
  public:
    explicit DesktopReachability(bool offline = false) : offline_(offline) {}

    NetworkReachability reachability() const override {
        return offline_ ? NetworkReachability::NotReachable
                        : NetworkReachability::ViaLocalAreaNetwork;
    }
    void setOffline(bool offline) { offline_ = offline; }

  private:
    bool offline_;
};

}  // namespace engine
