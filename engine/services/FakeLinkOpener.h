#pragma once

#include <string>
#include <vector>

#include "engine/services/LinkOpener.h"

namespace engine {

// Records the links that passed the scheme check; `fail` makes the opening itself fail.
class FakeLinkOpener : public LinkOpener {
  public:
    bool fail = false;
    std::vector<std::string> opened;

  protected:
    Status openChecked(const std::string& url) override {
        if (fail) return Error{"link opener failed"};
        opened.push_back(url);
        return {};
    }
};

}  // namespace engine
