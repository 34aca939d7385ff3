#pragma once

#include "engine/core/Component.h"

// Base of the adapters that fit an object to the screen: each applies when it starts and on
// every resolution change announced while it is shown (it listens only while shown).
class ResolutionAdapter : public engine::Component {
  protected:
    virtual void applyForScreen() = 0;

    void onEnable() override;
    void onDisable() override;
    void start() override;
};
