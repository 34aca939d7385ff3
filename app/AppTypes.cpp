/*
 * Registers the component types of the engine first and then those of the app's own modules in one
 * registry, so that templates can use them; App::boot() calls it before it installs the services
 * and loads the first stage.
 */
#include "app/App.h"
#include "content/ContentTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/ui/InteractiveTypes.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationTypes.h"
#include "modes/ModeTypes.h"
#include "music/MusicTypes.h"
#include "outreach/OutreachTypes.h"
#include "parents/ParentsTypes.h"
#include "shell/ShellTypes.h"

namespace app {

void registerAllTypes(engine::ComponentRegistry& registry) {
    engine::registerUiTypes(registry);
    engine::registerInputUiTypes(registry);
    engine::registerAnimTypes(registry);
    registerFoundationTypes(registry);
    registerShellTypes(registry);
    registerContentTypes(registry);
    registerModeTypes(registry);
    registerMusicTypes(registry);
    registerParentsTypes(registry);
    registerOutreachTypes(registry);
}

}  // namespace app
