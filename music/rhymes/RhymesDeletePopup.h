#pragma once

#include "engine/core/ClassWide.h"
#include "music/rhymes/RhymesDeleteList.h"

// "RhymesDeletePopup", the portrait delete list opened from the toy phone's rhyme choice: one
// column of rows, each with its "DeleteBtn". Its close button goes back to "RhymesSettings";
// the back key only closes it.
class RhymesDeletePopup : public RhymesDeleteList {
  public:
    static inline engine::ClassWide<engine::Ref<RhymesDeletePopup>> Instance;
    static RhymesDeletePopup* instance() { return Instance.get().get(); }

    void onCloseClick(engine::Object* control) override;
    void buildNavigation() override;

  protected:
    void awake() override;
    void onDestroy() override;
    const char* titlePath() const override { return "RhymesName"; }
    engine::Object* deleteControlOf(engine::Object* row) const override;

  private:
    void onBackClick();
};
