#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// One screen placed in the stage in advance. A full screen (`isScreen`) hides the current top
// when it opens; an overlay is drawn over it. The stage data names each screen and each object
// once, because the look-ups by name and by object take the single match.
struct PrespawedScreen {
    engine::Ref<engine::Object> screenObject;
    bool isScreen = true;

    // The name of screenObject: what the screen is opened by. Empty once the object is gone.
    std::string screenName() const {
        engine::Object* o = screenObject.get();
        return o ? o->name() : std::string();
    }
};
