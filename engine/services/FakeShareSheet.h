#pragma once

#include <vector>

#include "engine/services/ShareSheet.h"

namespace engine {

// Records every share request in order, also the ones it was told to fail.
class FakeShareSheet : public ShareSheet {
  public:
    bool fail = false;
    std::vector<ShareRequest> requests;

  protected:
    Status shareNow(const ShareRequest& request) override {
        requests.push_back(request);
        if (fail) return Error{"share sheet failed"};
        return {};
    }
};

}  // namespace engine
