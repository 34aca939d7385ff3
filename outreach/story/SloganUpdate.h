#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class ComponentRegistry;
class Text;
}  // namespace engine

// The slogan banner beside the main menu's story button: three lines about the story, one
// after another, each fading in over 1 s, staying 5 s and fading out over 1 s, a new one every
// 7.8 s from 1.2 s after the banner is shown. Each showing starts again with the first line.
class SloganUpdate : public engine::Component {
  public:
    // The lines in their order, by string id (the English texts are the banner's own words).
    static constexpr const char* kLines[] = {"txtSlogan_1", "txtSlogan_2", "txtSlogan_3"};
    static constexpr double kFirst = 1.2;
    static constexpr double kPeriod = 7.8;

    int ShowCount = 0;
    engine::Ref<engine::Text> currentText;  // the text of the banner's first child

    void ShowDisplayText();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Co fadeLine();
};

void registerSloganUpdateType(engine::ComponentRegistry& registry);
