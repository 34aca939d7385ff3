/*
 * Fills a grid with one icon per app of the page's group and opens the app that is tapped. awake
 * builds the grid from the MakerApps table; the app's key becomes the icon's object name, and a
 * tap reads it back into CurrentActiveGame for the delayed OpenApplication. Whenever the page is
 * enabled it checks the badge preference and then calls afterShown.
 */
#include "parents/OtherAppsPage.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/services/AppConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/profiles/MultiUserController.h"
#include "parents/MakerApps.h"
#include "parents/PanelSteps.h"

void OtherAppsPage::awake() {
    bindMethod("OpenApplication", [this] { OpenApplication(); });
    buildGrid();
}

void OtherAppsPage::buildGrid() {
    engine::Object* grid = object()->find("Scroll/Viewport/Grid");
    auto* resources = engine().service<engine::Resources>();
    if (!grid || !resources) return;
    auto apps = MakerApps::load(*resources, engine().service<engine::AppConfig>());
    // An unreadable table is logged and leaves the page without icons.
    if (!apps) {
        engine::Log::error("Other apps: " + apps.error().message);
        return;
    }
    for (const MakerApps::App& app : MakerApps::group(*apps, group_)) {
        auto made = engine().templates().instantiate(kIconTemplate, grid);
        if (!made) {
            engine::Log::error("Other apps: " + made.error().message);
            // Icons made before the failure stay in the grid; the remaining apps are not tried.
            return;
        }
        engine::Object* icon = *made;
        icon->setName(app.key);
        if (engine::Object* picture = icon->find("icon"))
            if (auto* image = picture->getComponent<engine::Image>())
                image->spritePath = "Sprites/Settings/Apps/" + app.key;
        if (engine::Object* label = icon->find("txt"))
            if (auto* text = label->getComponent<engine::Text>()) text->text = app.name;
        if (auto* button = icon->getComponent<engine::Button>())
            button->onClick.join([this, icon] { onGameIconButtonClick(icon); }, this);
    }
}

void OtherAppsPage::onDestroy() {
    // The icons' click handlers capture this page, so they have to be taken off before it goes.
    for (auto* button : object()->getComponentsInChildren<engine::Button>(true))
        button->onClick.leaveAll(this);
}

void OtherAppsPage::onEnable() {
    auto* prefs = engine().service<engine::Preferences>();
    // A preference that was never stored counts as 1, so the first showing enters here and writes
    // 0; later showings read 0 and skip the block.
    if (prefs && prefs->getInt(badgePreference_, 1) > 0) {
        if (!prefs->setInt(badgePreference_, 0))
            engine::Log::error(std::string("Other apps: ") + badgePreference_ + " was not stored");
        MultiUserController::Instance()->onMoreAppOptionClicked();
    }
    afterShown();
}

void OtherAppsPage::onGameIconButtonClick(engine::Object* icon) {
    if (!downloadpopup::gateOpen() || !icon) return;
    panelsteps::ring();
    // A closed gate turns away a second tap, which would otherwise replace CurrentActiveGame
    // before the delayed call reads it.
    downloadpopup::closeGate();
    panelsteps::panelClick();
    downloadpopup::bounce(icon);
    CurrentActiveGame = icon->name();
    invoke("OpenApplication", kOpenDelay);
}

void OtherAppsPage::OpenApplication() {
    panelsteps::openApplication(CurrentActiveGame);
}
