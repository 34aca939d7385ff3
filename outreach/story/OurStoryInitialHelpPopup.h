#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ComponentRegistry;
class Object;
}  // namespace engine

// The fifth launch's hint to the story, the popup "OurStoryInitialHelpPopup": it lifts the
// main menu's story button over its dark layer (the button takes no taps meanwhile) and points
// at it. "btn_OurStory" closes the hint and opens the story screen; "btnClose" only closes it.
// However it closes, the story button works again and the menu carries on with its hints and
// characters.
class OurStoryInitialHelpPopup : public engine::Component {
  public:
    engine::Ref<engine::Object> completeHelpText;  // hidden when the hint starts

    void onButtonClick();
    void onCloseClick();

  protected:
    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // The story button lifted over the hint (order 5, no taps) or back in the menu (order 1).
    static void liftStoryButton(bool lifted);
    // The close steps both buttons share; false while the gate is closed.
    bool close();
};

void registerOurStoryInitialHelpPopupType(engine::ComponentRegistry& registry);
