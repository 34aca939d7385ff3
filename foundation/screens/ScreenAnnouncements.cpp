#include "foundation/screens/ScreenAnnouncements.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/screens/StackManager.h"

namespace {

// What the stack held at the last look, and the names announced since.
struct StackWatch {
    std::vector<engine::Ref<engine::Object>> seen;
    std::vector<std::string> announced;

    // The entries that are new since the last look and were not announced; then looks again.
    std::vector<std::string> silentPushes(const std::vector<engine::Ref<engine::Object>>& now) {
        std::vector<std::string> out;
        for (const auto& entry : now) {
            engine::Object* o = entry.get();
            if (!o) continue;
            const bool wasThere =
                std::any_of(seen.begin(), seen.end(), [o](const auto& r) { return r.get() == o; });
            if (wasThere) continue;
            auto named = std::find(announced.begin(), announced.end(), o->name());
            if (named != announced.end())
                announced.erase(named);
            else
                out.push_back(o->name());
        }
        seen = now;
        announced.clear();
        return out;
    }
};

}  // namespace

void attachScreenStackToApp(engine::Engine& engine, std::function<void(const std::string&)> print) {
    auto watch = std::make_shared<StackWatch>();
    if (StackManager* stack = StackManager::cached()) watch->seen = stack->GameWindowStack;
    StackManager::OnScreenStatusUpdatedEvent->join([print, watch](bool, const std::string& name) {
        watch->announced.push_back(name);
        print("screen: " + name);
    });
    // The stack is small; looking at it once a frame costs next to nothing.
    engine.addFrameHook(engine::FramePhase::Draw, [print, watch] {
        StackManager* stack = StackManager::cached();
        if (!stack) return;
        for (const std::string& name : watch->silentPushes(stack->GameWindowStack))
            print("push: " + name);
    });
}

std::string topScreenNameForApp() {
    StackManager* stack = StackManager::cached();
    return stack ? stack->GetPeekScreenName() : std::string();
}
