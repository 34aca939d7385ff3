#pragma once

#include <string>
#include <vector>

#include "content/packs/PhotoDownloadAssetBundleDetails.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class ScrollRect;
}  // namespace engine

// The two rhyme delete lists, the landscape "DeleteRhymes" and the portrait
// "RhymesDeletePopup": one row per downloaded rhyme other than the built-in one, each with a
// delete button that asks "DeleteRhymesFromGamePortrait" to confirm. The twins differ in their
// row text, the control that bounces, the close button and the keyboard layout.
class RhymesDeleteList : public engine::Component {
  public:
    static constexpr const char* kConfirmation = "DeleteRhymesFromGamePortrait";

    // --- template settings ---
    engine::Ref<engine::Object> RhymesContainer;
    // The row template's resource path.
    std::string rowTemplate;
    engine::Ref<engine::Object> NoRhymesText;
    engine::Ref<engine::ScrollRect> ScrollView;
    engine::Ref<engine::Object> ScrollContent;
    engine::Ref<engine::Object> closeButton;

    std::vector<PhotoDownloadAssetBundleDetails> RhymesList;
    engine::Ref<engine::Object> selectChild;

    void onDeleteRhymesClick(engine::Object* row);
    virtual void onCloseClick(engine::Object* control) = 0;
    // Shows the empty-list message exactly when no row is shown.
    void onShowNoRhymesMessage();
    // The keyboard navigation of the rows and the close button.
    virtual void buildNavigation() = 0;

  protected:
    void awake() override;
    void start() override;

    // The child that carries a row's title, and the control of a row that bounces.
    virtual const char* titlePath() const = 0;
    virtual engine::Object* deleteControlOf(engine::Object* row) const = 0;
    bool isKeyboard() const;
    std::vector<engine::Object*> shownRows() const;

  private:
    void deleteChild();
};
