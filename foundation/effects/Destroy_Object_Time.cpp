/*
 * Schedules the object's destruction as a named call, which disabling cancels. The name is bound
 * in awake, before a request can use it, and the message handler converts its text to seconds and
 * then takes the same route as a direct call.
 */
#include "foundation/effects/Destroy_Object_Time.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace {
constexpr const char* kDestroy = "GameOBject_Destroy";
}

void Destroy_Object_Time::awake() {
    bindMethod(kDestroy, [this] { engine::Object::destroy(object()); });
    onMessage("RemoveGameObjectAfterTime", [this](std::string_view seconds) {
        auto parsed = engine::parse::toFloat(seconds);
        // Text that does not parse is logged and schedules nothing, so the object stays.
        if (!parsed) {
            engine::Log::error("Destroy_Object_Time: '" + std::string(seconds) +
                               "' is not a number of seconds");
            return;
        }
        RemoveGameObjectAfterTime(*parsed);
    });
}

void Destroy_Object_Time::RemoveGameObjectAfterTime(float GameObjectRemoveTime) {
    invoke(kDestroy, GameObjectRemoveTime);
}

void Destroy_Object_Time::onDisable() {
    cancelInvoke(kDestroy);
}
