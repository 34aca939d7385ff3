/*
 * Registers the story component types and fills two links through which other areas reach the
 * story screen without including its class. Both links find the script on the screen object and
 * set a flag that the script reads later.
 */
#include "outreach/story/StoryTypes.h"

#include "engine/core/Object.h"
#include "foundation/device/ResolutionDetector.h"
#include "foundation/screens/StackManager.h"
#include "outreach/story/OurStoryInitialHelpPopup.h"
#include "outreach/story/SloganUpdate.h"
#include "outreach/story/WhyItsfreeBannerScript.h"
#include "parents/ParentsLinks.h"
#include "shell/MainScreen.h"
#include "shell/MainScreenLinks.h"

namespace {

WhyItsfreeBannerScript* storyOf(engine::Object* screen) {
    return screen ? screen->getComponent<WhyItsfreeBannerScript>() : nullptr;
}

}  // namespace

void registerStoryTypes(engine::ComponentRegistry& registry) {
    registerWhyItsfreeBannerScriptType(registry);
    registerSloganUpdateType(registry);
    registerOurStoryInitialHelpPopupType(registry);

    // The flag has to be set before the script's start() runs, which reads it to decide whether
    // the video page is offered.
    MainScreenLinks::setStoryCalledFromOther.set("outreach", [](engine::Object* screen) {
        if (WhyItsfreeBannerScript* story = storyOf(screen)) story->isCalledFromOther = true;
    });
    // The options page on a device without video: the story screen that fits the screen's
    // shape, told that the settings panel opened it.
    ParentsLinks::openStoryScreen = []() -> engine::Object* {
        // Without a detector the shape counts as 16:9. If no screen could be spawned, storyOf
        // passes the null on and the link returns null.
        ResolutionDetector* resolution = ResolutionDetector::cached();
        const float aspect = resolution ? resolution->AspectRatio : 16.0f / 9.0f;
        StackManager* stack = StackManager::cached();
        engine::Object* screen =
            stack ? stack->SpawnUIScreen(MainScreen::storyScreenFor(aspect)) : nullptr;
        if (WhyItsfreeBannerScript* story = storyOf(screen)) story->isComeFromSetting = true;
        return screen;
    };
}
