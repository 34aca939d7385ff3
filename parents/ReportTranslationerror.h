#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class InputField;
class Object;
}  // namespace engine

// "ReportTranslationerror": a parent's remark about a wrong translation, posted through the
// feedback form. The toast says "sent" only when the form was handed to the sender; otherwise
// it says why not and the popup keeps the text. The remark is never logged.
class ReportTranslationerror : public engine::Component {
  public:
    static constexpr double kCheckPeriod = 0.01;
    static constexpr double kDestroyDelay = 0.45;
    static constexpr double kCloseDelay = 0.4;

    engine::Ref<engine::InputField> Entertext;
    engine::Ref<engine::Button> SendBtn;

    void OnSendButtonPressed(engine::Object* button);
    void OnCloseButtonPressed(engine::Object* button);
    void DestoryPopUp();

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void refreshSendButton();
    void showToast(const char* textId);
};
