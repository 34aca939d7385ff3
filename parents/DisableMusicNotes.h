#pragma once

#include "engine/core/Component.h"

// "DisableMusicNotes": the question before sound effects go off. Yes switches sound off, No
// keeps it; both close the popup 0.3 s later.
class DisableMusicNotes : public engine::Component {
  public:
    static constexpr double kCloseDelay = 0.3;

    void OnYesBtnClick();
    void OnNoBtnClick();
    void OnClose();

  protected:
    void awake() override;
    void onDestroy() override;
};
