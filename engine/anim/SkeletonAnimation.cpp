/*
 * Connects one AnimationState to skeleton data and to the engine clock. awake() loads from the
 * path only when no data was set beforehand, then starts the named animation if there is data to
 * play. update() advances the state by the frame time multiplied by timeScale.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

void SkeletonAnimation::awake() {
    if (!skeletonData() && !skeletonDataPath.empty() && !loadSkeleton(skeletonDataPath)) return;
    if (!startingAnimation.empty() && skeletonData())
        animationState_.setAnimation(0, startingAnimation, startingLoop);
}

Status SkeletonAnimation::loadSkeleton(const std::string& path) {
    Resources* resources = engine().service<Resources>();
    if (!resources) {
        std::string message =
            "SkeletonAnimation on " + objectName() + ": no resources to load " + path;
        Log::error(message);
        return Error{message};
    }
    auto loaded = SkeletonData::load(*resources, path);
    if (!loaded) return loaded.error();
    // Reached only after a successful load, so a failed call leaves the old path and data in
    // place.
    skeletonDataPath = path;
    setSkeletonData(*loaded);
    return {};
}

void SkeletonAnimation::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
    animationState_.setData(std::move(data));
}

void SkeletonAnimation::update() {
    const Clock& clock = engine().clock();
    animationState_.update((unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()) *
                           timeScale);
}

}  // namespace engine
