#pragma once

#include "engine/services/Reachability.h"

namespace engine {

// The connection a test sets.
class FakeReachability : public Reachability {
  public:
    NetworkReachability state = NetworkReachability::ViaLocalAreaNetwork;

    NetworkReachability reachability() const override { return state; }
};

}  // namespace engine
