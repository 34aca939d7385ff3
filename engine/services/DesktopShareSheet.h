#pragma once

#include "engine/services/ShareSheet.h"

namespace engine {

// A desktop has no share sheet: the share is noted in the log by its title, the attachment's
// type and whether it was aimed at an app ("Share: <title>, <type>, target app|none"), never by
// its text or file (they may name a child), and counts as shown.
class DesktopShareSheet : public ShareSheet {
  protected:
    Status shareNow(const ShareRequest& request) override;
};

}  // namespace engine
