#pragma once

#include "parents/ChildNamePopup.h"

// "AddUserDetails": a new child's name. A name the profile service refuses (one in use, a
// reserved one, one too long, or a failed save) shows its notice and the popup stays; a new
// child becomes current and the popup closes 0.4 s later.
class AddUserPopupScript : public ChildNamePopup {
  public:
    void OnADDBtnClick(engine::Object* button);

  protected:
    void onEnable() override;
    void onConfirm(engine::Object* button) override { OnADDBtnClick(button); }
};
