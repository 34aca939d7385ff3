#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// "DeleteUserFromGame": the question before a child's profile goes. Yes deletes the child;
// the row goes only when the profile service deleted it.
class DeleteUserDataPopup : public engine::Component {
  public:
    engine::Ref<engine::Object> ObjToDelete;
    engine::Ref<engine::Object> ObjText;

    void OnYesBtnClick();
    void OnNoBtnClick();
    void OnCloseBtnClick();

  protected:
    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
};
