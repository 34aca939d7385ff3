#include "engine/ui/LayoutRebuilder.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

// Marks an engine as having the frame hook.
struct LayoutHookInstalled {};

void control(Object* o, RectAxis axis) {
    if (!o->activeSelf() || o->isDestroyed()) return;
    // A fitter sizes its own rect before any group on the object places the children in it.
    for (auto* f : o->getComponents<ContentSizeFitter>())
        if (f->enabled()) f->setLayout(axis);
    for (auto* g : o->getComponents<LayoutGroup>())
        if (g->enabled()) g->setChildren(axis);
    for (Object* c : o->children()) control(c, axis);
}

}  // namespace

void LayoutRebuilder::install(Engine& engine) {
    if (engine.service<LayoutHookInstalled>()) return;
    engine.services().set(std::make_shared<LayoutHookInstalled>());
    engine.addFrameHook(FramePhase::Layout, [&engine] { rebuildAll(engine); });
}

void LayoutRebuilder::forceRebuild(Object* root) {
    if (!root || !root->activeInHierarchy()) return;
    control(root, RectAxis::Horizontal);
    control(root, RectAxis::Vertical);
}

void LayoutRebuilder::rebuildAll(Engine& engine) {
    for (Object* root : engine.stage().roots()) forceRebuild(root);
}

}  // namespace engine
