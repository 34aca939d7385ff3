/*
 * Queues fed input events and turns them into per-frame state. Feeding methods only append to
 * pending_; the hook added by install() runs beginFrame(), which clears the last frame's changes
 * and then passes queued events to apply() until one is refused. The refused event stays at the
 * front and holds back everything behind it, so events keep their order. Held keys, held buttons
 * and the mouse position last across frames, while downs, ups, text and scroll are rebuilt each
 * time.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

namespace {

bool has(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

void remove(std::vector<int>& v, int x) {
    std::erase(v, x);
}

// Drops control characters (Backspace, Return… arrive as keys) and keeps the rest of the UTF-8.
std::string printable(std::string_view utf8) {
    std::string out;
    for (char c : utf8) {
        // Read as unsigned: where char is signed, the bytes of multi-byte UTF-8 characters would
        // be negative and be dropped as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace

Input& Input::install(Engine& engine) {
    if (Input* existing = engine.service<Input>()) return *existing;
    auto input = std::make_shared<Input>();
    // The hook holds the service weakly, so it doesn't keep it alive and does nothing once it is
    // gone.
    std::weak_ptr<Input> weak = input;
    engine.services().set<Input>(input);
    engine.addFrameHook(FramePhase::Input, [weak] {
        if (auto in = weak.lock()) in->beginFrame();
    });
    return *input;
}

Input* Input::of(const Engine& engine) {
    return engine.service<Input>();
}

bool Input::getKeyDown(int code) const {
    return has(down_, code);
}
bool Input::getKey(int code) const {
    return has(held_, code);
}
bool Input::getKeyUp(int code) const {
    return has(up_, code);
}

bool Input::anyKeyDown() const {
    return !down_.empty() || mouseDown_[0] || mouseDown_[1] || mouseDown_[2];
}

bool Input::anyKey() const {
    return !held_.empty() || mouseHeld_[0] || mouseHeld_[1] || mouseHeld_[2];
}

bool Input::getMouseButtonDown(int b) const {
    return validButton(b) && mouseDown_[b];
}
bool Input::getMouseButton(int b) const {
    return validButton(b) && mouseHeld_[b];
}
bool Input::getMouseButtonUp(int b) const {
    return validButton(b) && mouseUp_[b];
}

Touch Input::getTouch(int index) const {
    if (index < 0 || index >= int(touches_.size())) return {};
    return touches_[index];
}

void Input::pressKey(int code) {
    pending_.push_back(Fed::of(Fed::Kind::KeyDown, code));
}
void Input::releaseKey(int code) {
    pending_.push_back(Fed::of(Fed::Kind::KeyUp, code));
}

void Input::typeText(std::string_view utf8) {
    Fed e = Fed::of(Fed::Kind::Text);
    e.text = printable(utf8);
    if (!e.text.empty()) pending_.push_back(std::move(e));
}

void Input::mouseMove(Vec2 p) {
    pending_.push_back(Fed::of(Fed::Kind::MouseMove, 0, p));
}

void Input::mouseButton(int button, bool down) {
    // Checked here because apply() uses the stored button as an array index without testing it.
    if (!validButton(button)) return;
    pending_.push_back(Fed::of(down ? Fed::Kind::MouseDown : Fed::Kind::MouseUp, button));
}

void Input::mouseScroll(Vec2 delta) {
    pending_.push_back(Fed::of(Fed::Kind::Scroll, 0, delta));
}

void Input::touch(int fingerId, TouchPhase phase, Vec2 p) {
    if (phase == TouchPhase::Stationary) return;  // derived, never fed
    Fed e = Fed::of(Fed::Kind::Touch, fingerId, p);
    e.phase = phase;
    pending_.push_back(e);
}

void Input::tap(Vec2 p) {
    mouseMove(p);
    mouseButton(0, true);
    mouseButton(0, false);
}

void Input::key(int code) {
    pressKey(code);
    releaseKey(code);
}

Touch* Input::findTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::beginFrame() {
    down_.clear();
    up_.clear();
    for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
    inputString_.clear();
    scrollDelta_ = {};
    // A finished touch stays visible for the one frame that reports its end, and is removed here
    // at the next.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    touchesBegan_.clear();
    touchesEnded_.clear();

    // In order, up to the first event that would undo or blur what this frame already shows.
    while (!pending_.empty() && apply(pending_.front())) pending_.pop_front();
}

// Refuses an event that would hide a change already made this frame. A key fed down, up, down goes
// down in the first frame, up in the second and down again in the third. The records of changes
// are empty when beginFrame() starts applying, so the first event is always taken and the queue
// can't stall.
bool Input::apply(const Fed& e) {
    switch (e.kind) {
        case Fed::Kind::KeyDown:
            if (has(up_, e.code)) return false;
            // A repeated press of a held key is consumed without a new down.
            if (!has(held_, e.code)) {
                held_.push_back(e.code);
                down_.push_back(e.code);
            }
            return true;
        case Fed::Kind::KeyUp:
            if (has(down_, e.code)) return false;
            if (has(held_, e.code)) {
                remove(held_, e.code);
                up_.push_back(e.code);
            }
            return true;
        case Fed::Kind::Text:
            inputString_ += e.text;
            return true;
        case Fed::Kind::MouseMove:
            // A move after a press or release in this frame waits, so the press is seen where
            // it happened.
            for (int b = 0; b < 3; ++b)
                if (mouseDown_[b] || mouseUp_[b]) return false;
            mousePresent_ = true;
            mousePosition_ = e.point;
            return true;
        case Fed::Kind::MouseDown:
            // Only the same button blocks: the left can go down in the frame the right comes up.
            if (mouseUp_[e.code]) return false;
            mousePresent_ = true;
            if (!mouseHeld_[e.code]) mouseHeld_[e.code] = mouseDown_[e.code] = true;
            return true;
        case Fed::Kind::MouseUp:
            if (mouseDown_[e.code]) return false;
            if (mouseHeld_[e.code]) {
                mouseHeld_[e.code] = false;
                mouseUp_[e.code] = true;
            }
            return true;
        case Fed::Kind::Scroll:
            mousePresent_ = true;
            scrollDelta_ = scrollDelta_ + e.point;
            return true;
        case Fed::Kind::Touch: {
            Touch* t = findTouch(e.code);
            const bool began = has(touchesBegan_, e.code), ended = has(touchesEnded_, e.code);
            if (e.phase == TouchPhase::Began) {
                if (ended) return false;
                if (t) return true;  // already down: a repeated report
                touches_.push_back({e.code, e.point, {}, TouchPhase::Began});
                touchesBegan_.push_back(e.code);
                return true;
            }
            if (!t) return true;  // a move or end of a finger never seen down
            // The frame in which a finger lands shows its landing point, so its moves and its end
            // wait.
            if (began || ended) return false;
            // Several moves in one frame add up: x from 10 to 14 to 20 gives a delta of 4 + 6 =
            // 10.
            t->deltaPosition = t->deltaPosition + (e.point - t->position);
            t->position = e.point;
            t->phase = e.phase;
            // Ended and Canceled are noted so that a new Began with the same finger id waits a
            // frame; otherwise the touch still in the list would make it look like a repeated
            // report, and it would be lost.
            if (e.phase != TouchPhase::Moved) touchesEnded_.push_back(e.code);
            return true;
        }
    }
    return true;
}

}  // namespace engine
