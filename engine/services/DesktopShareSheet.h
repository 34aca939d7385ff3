#pragma once

#include "engine/services/ShareSheet.h"

namespace engine {

// A desktop has no share sheet: the share is noted in the log by its title only (the text and
// file may name a child) and counts as shown.
class DesktopShareSheet : public ShareSheet {
  protected:
    Status shareNow(const ShareRequest& request) override;
};

}  // namespace engine
