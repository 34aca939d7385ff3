/*
 * Asks before sound effects are switched off and closes the popup a short delay after the answer.
 * Yes and No both close the gate and queue OnClose by name; Yes also changes the sound setting.
 * The Close button shares No's handler.
 */
#include "parents/DisableMusicNotes.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/audio/AudioManager.h"

using namespace downloadpopup;

namespace {
engine::Button* buttonAt(engine::Object* root, const char* path) {
    engine::Object* o = root->find(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
}
}  // namespace

void DisableMusicNotes::awake() {
    bindMethod("OnClose", [this] { OnClose(); });
    bindClick(buttonAt(object(), "Panel/Btn_Yes"), this, [this] { OnYesBtnClick(); });
    bindClick(buttonAt(object(), "Panel/Btn_No"), this, [this] { OnNoBtnClick(); });
    bindClick(buttonAt(object(), "Panel/Btn_Close"), this, [this] { OnNoBtnClick(); });
}

void DisableMusicNotes::onDestroy() {
    for (const char* path : {"Panel/Btn_Yes", "Panel/Btn_No", "Panel/Btn_Close"})
        unbindClick(buttonAt(object(), path), this);
}

void DisableMusicNotes::OnYesBtnClick() {
    if (!gateOpen()) return;
    click();
    // A failed save is only logged; the popup still closes.
    if (engine::Status s = AudioManager::Instance()->SetSoundStatus(false); !s)
        engine::Log::error("DisableMusicNotes: the sound setting was not saved");
    // While the gate is closed, another tap on Yes or No cannot queue a second back step.
    closeGate();
    invoke("OnClose", kCloseDelay);
}

void DisableMusicNotes::OnNoBtnClick() {
    if (!gateOpen()) return;
    closeGate();
    click();
    invoke("OnClose", kCloseDelay);
}

void DisableMusicNotes::OnClose() {
    backStep(true);
}
