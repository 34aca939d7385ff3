#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/screens/ServiceTypeName.h"

// The one rule by which a shared service, or a component that others reach through a
// class-wide `Instance`, becomes the instance: it registers itself at its creation step; the
// first live one keeps the place, and a second live one is refused: an error line names it and
// its object is discarded, so a duplicate never runs a creation step of its own (loading the
// profiles twice, requesting packs twice). A destroyed instance counts as none. Returns false
// when `self` was refused.
template <class T>
bool claimInstance(engine::ClassWide<engine::Ref<T>>& slot, T* self) {
    T* current = slot.get().get();
    if (current == self) return true;
    if (current) {
        engine::Log::error("a second " + serviceTypeName<T>() + " refused; the first one stays");
        engine::Object::destroy(self->object());
        return false;
    }
    slot = engine::Ref<T>(self);
    return true;
}
