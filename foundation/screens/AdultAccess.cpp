#include "foundation/screens/AdultAccess.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/screens/StackManager.h"

namespace {

// The granted screens, each good while it stays on the stack.
engine::ClassWide<std::vector<engine::Ref<engine::Object>>> granted;
// Real time until which an action grant holds; none at start.
engine::ClassWide<double> actionUntil{-1.0};
// The key the access joins the stack's announcements with.
constexpr int kListenerKey = 0;

const std::vector<engine::Ref<engine::Object>>* stackEntries() {
    StackManager* stack = StackManager::cached();
    return stack ? &stack->GameWindowStack : nullptr;
}

bool onStack(const engine::Object* o) {
    const auto* entries = stackEntries();
    return o && entries &&
           std::any_of(entries->begin(), entries->end(),
                       [o](const engine::Ref<engine::Object>& r) { return r.get() == o; });
}

}  // namespace

engine::Object* AdultAccess::replaceTop(engine::Object* closing, std::string_view next) {
    StackManager* stack = StackManager::Instance();
    // A popup that opened over it meanwhile (a download's notice) is not closed in its place,
    // and `next` does not open over a screen that stays.
    if (!stack || !closing || stack->PeekScreen() != closing) {
        engine::Log::info(std::string(closing ? closing->name() : "a closed screen") +
                          " is no longer on top: it does not give way to " + std::string(next));
        return nullptr;
    }
    const bool covered = covers(closing);
    stack->OnBackButtonPressed(true);
    engine::Object* opened = stack->SpawnUIScreen(next);
    if (covered) grant(opened);
    return opened;
}

void AdultAccess::grant(engine::Object* screen) {
    if (!screen || screen->isDestroyed()) return;
    followTheStack();
    granted->emplace_back(screen);
}

void AdultAccess::grantAction(double seconds) {
    if (!engine::hasCurrentEngine()) return;
    actionUntil = engine::currentEngine().clock().realtimeSinceStartup() + seconds;
}

// Every change of the stack is announced; a grant whose screen has left by then is over, so
// that the same placed screen shown again later without the gate is not covered.
void AdultAccess::followTheStack() {
    auto& announcements = StackManager::OnScreenStatusUpdatedEvent.get();
    if (announcements.has(&kListenerKey)) return;
    announcements.join([](bool, const std::string&) { dropGrantsOffTheStack(); }, &kListenerKey);
}

void AdultAccess::dropGrantsOffTheStack() {
    std::erase_if(granted.get(),
                  [](const engine::Ref<engine::Object>& r) { return !onStack(r.get()); });
}

std::size_t AdultAccess::coveredFrom() {
    dropGrantsOffTheStack();
    const auto* entries = stackEntries();
    if (!entries) return 0;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const engine::Object* o = (*entries)[i].get();
        if (o && std::any_of(granted->begin(), granted->end(),
                             [o](const engine::Ref<engine::Object>& r) { return r.get() == o; }))
            return i;
    }
    return entries->size();
}

bool AdultAccess::covers(const engine::Object* screen) {
    const std::size_t from = coveredFrom();
    const auto* entries = stackEntries();
    if (!screen || !entries) return false;
    for (std::size_t i = from; i < entries->size(); ++i)
        if ((*entries)[i].get() == screen) return true;
    return false;
}

bool AdultAccess::allowsOutsideAction() {
    dropGrantsOffTheStack();
    if (!granted->empty()) return true;
    return engine::hasCurrentEngine() &&
           engine::currentEngine().clock().realtimeSinceStartup() < actionUntil.get();
}
