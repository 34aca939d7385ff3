#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "parents/ChildNamePopup.h"

// "EditUserDetails": a child's new name. The row takes the new name just before the profile
// service renames the child, so the list's redraw during the rename finds it; a refused name
// shows its notice, the row gets its old name back and the popup stays. An untouched field
// closes the popup quietly.
class EditUserDetails : public ChildNamePopup {
  public:
    static constexpr double kConfirmCloseDelay = 0.3;

    engine::Ref<engine::Object> currentSelectObject;
    std::string currentChildName;
    bool isUpdateText = false;

    void OnADDBtnClick(engine::Object* button);
    void OnInputFieldText(const std::string& text);

  protected:
    void awake() override;
    void start() override;
    void onDisable() override;
    void onConfirm(engine::Object* button) override { OnADDBtnClick(button); }

  private:
    void nameRow(engine::Object* row, const std::string& name);
};
