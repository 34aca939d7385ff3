/*
 * Scales the effect's root for the screen type, then copies that scale down the whole object tree.
 */
#include "foundation/device/ParticleScaler.h"

#include <functional>

#include "engine/core/Object.h"
#include "foundation/device/ResolutionDetector.h"

void ParticleScaler::applyForScreen() {
    ResolutionDetector* detector = ResolutionDetector::Instance();
    if (detector->screenType == ScreenType::Tall) {
        // An aspect ratio of 2.0 gives 2.0 / 1.6 = 1.25.
        const float s = detector->AspectRatio / 1.6f;
        transform().localScale = {s, s, s};
    } else {
        transform().localScale = wideScreenScale;
    }
    ResolutionChange(object());
}

void ParticleScaler::ResolutionChange(engine::Object* root) {
    if (!root) return;
    const engine::Vec3 scale = root->transform().localScale;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(engine::Object*)> apply = [&](engine::Object* o) {
        for (engine::Object* child : o->children()) {
            // Local scales multiply: with 1.25 at the root, a direct child ends at 1.25 × 1.25 =
            // 1.5625 relative to the root's parent.
            child->transform().localScale = scale;
            apply(child);
        }
    };
    apply(root);
}
