#pragma once

#include "engine/services/LinkOpener.h"

namespace engine {

// The opener of headless runs: a scripted or simulated run must not start a browser on the
// machine it runs on. It opens nothing and logs that a link was asked for, never the link.
class HeadlessLinkOpener : public LinkOpener {
  public:
    // Links that passed the check and were not opened.
    int requests() const { return requests_; }

  protected:
    Status openChecked(const std::string& url) override;

  private:
    int requests_ = 0;
};

}  // namespace engine
