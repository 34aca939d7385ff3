#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The opening transition of a popup: the backdrop darkens and the window drops in from above.
// Sits on the root of a popup template; its fields are template data.
class WindowTransition : public engine::Component {
  public:
    // The window that moves.
    engine::Ref<engine::Object> WindowContent;
    // The dark backdrop behind the window.
    engine::Ref<engine::Image> imgBlackBG;
    bool doAnimateOnSpawn = true;
    bool doAnimateOnDespawn = false;
    bool doShowOpacityOnSpawn = true;
    bool doShowOpacityOnDespawn = true;
    // After closing, the popup is destroyed (else only hidden).
    bool RemoveOnDespawn = true;

    // The backdrop fades to 0.75 and the window drops from anchored height 1200 to 0 in 0.4 s
    // (0.2 s for the review prompt, "ReviewAndRatePopup").
    void OnWindowSpawn();
    // The backdrop fades out and, when asked, the window leaves downwards; then the popup is
    // destroyed or hidden. The screen stack closes popups without it.
    void OnWindowDespawn();
};
