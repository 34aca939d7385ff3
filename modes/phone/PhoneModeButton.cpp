/*
 * Routes a template control's input to the phone. A button click is matched against `action` and
 * forwarded to one handler, while the adult button bypasses the click path and uses the raw
 * pointer press and release. The phone is looked up afresh for each event, so nothing about it is
 * kept between events.
 */
#include "modes/phone/PhoneModeButton.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "modes/phone/PhoneMode.h"

void PhoneModeButton::awake() {
    // Joined under `this` as the owner, which is what lets onDestroy take the listener off again;
    // otherwise the button could call into a destroyed component.
    if (auto* b = object()->getComponent<engine::Button>())
        b->onClick.join([this] { clicked(); }, this);
}

void PhoneModeButton::onDestroy() {
    if (auto* b = object()->getComponent<engine::Button>()) b->onClick.leaveAll(this);
}

PhoneMode* PhoneModeButton::phone() const {
    return object()->getComponentInParent<PhoneMode>();
}

void PhoneModeButton::clicked() {
    PhoneMode* p = phone();
    if (!p) return;
    engine::Object* o = object();
    // "Tab" hands over its Button, the other actions their object. "MoreRhymes" passes through
    // silently, because its press was already handled on pointer down and the click that follows
    // is no error.
    if (action == "Tab")
        p->OnPhoneScreenChange_BtnClick(o->getComponent<engine::Button>());
    else if (action == "AnimalKey")
        p->OnAnimalBtnClick(o);
    else if (action == "CallAnimal")
        p->OnCallingAnimalButton(o);
    else if (action == "HangUpAnimal")
        p->OnDisconnectCallAnimalButton(o);
    else if (action == "Answer")
        p->OnConnectCall_IncomingScreen(o);
    else if (action == "Decline")
        p->OnDisconnectCall_IncomingScreen(o);
    else if (action == "Digit")
        p->OnNumberBtnClick(o);
    else if (action == "CallNumber")
        p->OnCallingNumberButton(o);
    else if (action == "HangUpRhyme")
        p->OnDisconnectNumberButton(o);
    else if (action == "RhymeAnimal")
        p->OnNumberAnimalBtnClick(o);
    else if (action != "MoreRhymes")
        engine::Log::error("PhoneModeButton: unknown action '" + action + "' on " + o->name());
}

void PhoneModeButton::onPointerDown(engine::PointerEventData&) {
    if (action != "MoreRhymes") return;
    if (PhoneMode* p = phone()) p->OnMoreRhymesBtnClick(object());
}

void PhoneModeButton::onPointerUp(engine::PointerEventData&) {
    if (action != "MoreRhymes") return;
    if (PhoneMode* p = phone()) p->OnMoreRhymesBtnUp();
}
