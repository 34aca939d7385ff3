#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// "DeleteRhymesFromGamePortrait": the question both delete lists ask before a rhyme goes. Yes
// deletes the handed-over row's rhyme through the rhymes library; when the popup closes the
// toy phone's list of rhymes loses the deleted ids.
class DeleteRhymesDataPopup : public engine::Component {
  public:
    // The row to delete, set by the opening list right after the popup is created.
    engine::Ref<engine::Object> ObjToDelete;
    // The ids of "UserEnableRhymesBundleIdToPlay" when the popup was shown, less those
    // deleted here.
    std::vector<int> enableRhymes;

    void OnYesBtnClick(engine::Object* control);
    void OnNoBtnClick(engine::Object* control);
    void OnCloseBtnClick(engine::Object* control);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void onBackClick();
    void rhymesDeleteCountSend();

    std::vector<int> deleted_;
};
