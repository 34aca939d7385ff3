#pragma once

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {

// Writes every UI event it gets as "<object>:<event>" into a shared log.
struct EventRecorder : Component,
                       IPointerEnterHandler,
                       IPointerExitHandler,
                       IPointerDownHandler,
                       IPointerUpHandler,
                       IPointerClickHandler,
                       IBeginDragHandler,
                       IDragHandler,
                       IEndDragHandler,
                       IDropHandler,
                       ISelectHandler,
                       IDeselectHandler,
                       ISubmitHandler,
                       IMoveHandler {
    std::vector<std::string>* log = nullptr;
    void note(const char* what) {
        if (log) log->push_back(objectName() + ":" + what);
    }
    void onPointerEnter(PointerEventData&) override { note("enter"); }
    void onPointerExit(PointerEventData&) override { note("exit"); }
    void onPointerDown(PointerEventData&) override { note("down"); }
    void onPointerUp(PointerEventData&) override { note("up"); }
    void onPointerClick(PointerEventData&) override { note("click"); }
    void onBeginDrag(PointerEventData&) override { note("beginDrag"); }
    void onDrag(PointerEventData&) override { note("drag"); }
    void onEndDrag(PointerEventData&) override { note("endDrag"); }
    void onDrop(PointerEventData&) override { note("drop"); }
    void onSelect(BaseEventData&) override { note("select"); }
    void onDeselect(BaseEventData&) override { note("deselect"); }
    void onSubmit(BaseEventData&) override { note("submit"); }
    void onMove(AxisEventData&) override { note("move"); }
};

// A UI fixture with an event system and its input, on a 1000 x 500 screen (1 unit = 1 pixel).
class InteractiveFixture : public UiFixture {
  protected:
    EventSystem* events = nullptr;
    Input* input = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        UiFixture::SetUp();
        events = &EventSystem::ensure(engine);
        input = &Input::install(engine);
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.step(1.0 / 60);
    }

    // A rect with an image (its hit area), `size` big, centred at `centre` from the parent's
    // lower-left corner (screen pixels for a child of the canvas).
    Object* target(Object* parent, const std::string& name, Vec2 centre, Vec2 size = {100, 100}) {
        RectSpec s;
        s.anchorMin = s.anchorMax = {0, 0};
        s.pos = centre;
        s.size = size;
        Object* o = rect(parent, name, s);
        o->addComponent<Image>();
        return o;
    }
    EventRecorder* recorder(Object* o) {
        auto* r = o->addComponent<EventRecorder>();
        r->log = &log;
        return r;
    }
    Button* button(const std::string& name, Vec2 centre, Vec2 size = {100, 100}) {
        return target(canvas, name, centre, size)->addComponent<Button>();
    }
    // Taps at a screen point and runs the two frames of the tap.
    void tapAt(Vec2 p) {
        input->tap(p);
        frame(2);
    }
    // Runs the frames of a tap made with tapObject.
    Status tap(Object* o) {
        Status s = events->tapObject(o);
        frame(2);
        return s;
    }
};

}  // namespace engine::test
