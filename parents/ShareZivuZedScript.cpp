/*
 * Binds each direct child that has a button, and turns a tap into a share delayed by 0.5 s. The
 * tap must pass the gate and the online check before it closes the gate, so an offline tap leaves
 * the gate open.
 */
#include "parents/ShareZivuZedScript.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "parents/PanelSteps.h"

using namespace downloadpopup;

void ShareZivuZedScript::awake() {
    bindMethod("onShare", [this] { onShare(); });
    for (engine::Object* child : object()->children())
        if (auto* button = child->getComponent<engine::Button>())
            bindClick(button, this, [this, child] { onShareClick(child); });
}

void ShareZivuZedScript::onDestroy() {
    for (engine::Object* child : object()->children())
        unbindClick(child->getComponent<engine::Button>(), this);
}

void ShareZivuZedScript::onShareClick(engine::Object* button) {
    if (!gateOpen() || !button || !panelsteps::internetAvailable()) return;
    closeGate();
    click();
    // The timer passes no argument, so the name waits in this field until onShare reads it.
    SocialShare = button->name();
    invoke("onShare", kShareDelay);
}

void ShareZivuZedScript::onCloseBtnPressed() {
    if (!gateOpen()) return;
    backStep(false);
    click();
}

void ShareZivuZedScript::onShare() {
    panelsteps::share(SocialShare, panelsteps::kShareSettingScreen);
}
