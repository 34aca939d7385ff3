#pragma once

#include "engine/core/ClassWide.h"
#include "music/rhymes/RhymesDeleteList.h"

// "DeleteRhymes", the landscape delete list opened from the rhyme list's delete button: rows in
// two columns, each row its own delete button. Closing it brings the rhyme list back (the
// screen stack has the main menu reopen it).
class DeleteRhymes : public RhymesDeleteList {
  public:
    static inline engine::ClassWide<engine::Ref<DeleteRhymes>> Instance;
    static DeleteRhymes* instance() { return Instance.get().get(); }

    void onCloseClick(engine::Object* control) override;
    void buildNavigation() override;

  protected:
    void awake() override;
    void onDestroy() override;
    const char* titlePath() const override { return "txt_downloadedRhymes"; }
    engine::Object* deleteControlOf(engine::Object* row) const override { return row; }
};
