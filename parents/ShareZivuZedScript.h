#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

// Share buttons named after the app they share to ("WhatsApp"); a tap shares only while the
// device is online, and does nothing at all offline.
class ShareZivuZedScript : public engine::Component {
  public:
    static constexpr double kShareDelay = 0.5;

    std::string SocialShare;

    void onShareClick(engine::Object* button);
    void onCloseBtnPressed();
    void onShare();

  protected:
    void awake() override;
    void onDestroy() override;
};
