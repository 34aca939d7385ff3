/*
 * Makes the parents' components creatable by name, gives two other libraries their entry points
 * into this area and registers the defaults of its settings. registerParentsTypes fills the
 * component registry and then installs the routes, which are lambdas stored in ParentSectionLinks
 * and DownloadPopupLinks. The routes keep no state of their own: they work on the panel they are
 * given or look it up when called. registerParentsSettings is separate and touches only the
 * AppConfig.
 */
#include "parents/ParentsTypes.h"

#include "content/popups/DownloadPopupLinks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/services/AppConfig.h"
#include "foundation/audio/SoundClip.h"
#include "parents/AddEditUserPopUp.h"
#include "parents/AddUserPopupScript.h"
#include "parents/DeleteUserDataPopup.h"
#include "parents/DisableMusicNotes.h"
#include "parents/EditUserDetails.h"
#include "parents/QuickFactsScrollManager.h"
#include "parents/ReportTranslationerror.h"
#include "parents/SettingCanvasAnimation.h"
#include "parents/Setting_Home.h"
#include "parents/Setting_KidsApp.h"
#include "parents/Setting_Panel_New.h"
#include "parents/Setting_Parents.h"
#include "parents/Setting_Screen.h"
#include "parents/Setting_Worksheet.h"
#include "parents/SettingsScreennavigation.h"
#include "parents/ShareButtonAnimation.h"
#include "parents/ShareZivuZedScript.h"
#include "parents/VisibleMode.h"
#include "shell/ParentSectionLinks.h"

namespace {

// Every route into the parents' area that another library calls, in one place.
void registerParentsRoutes() {
    // The gate has just opened "Setting_Panel": the tab its opener named.
    ParentSectionLinks::settingsSelectDisplayTab.set("parents", [](engine::Object* panel, int tab) {
        if (!panel) return;
        // An object without the component is passed over silently. The tab number is cast without
        // a range check, so it has to be one of ScreenList's values.
        if (auto* settings = panel->getComponent<Setting_Panel_New>())
            settings->selectDisplayTab(static_cast<Setting_Panel_New::ScreenList>(tab));
    });
    DownloadPopupLinks::isSettingPanelShown = [] {
        // The instance is read on each call, so a panel that does not exist at that moment answers
        // false, and so does one hidden by an inactive ancestor.
        Setting_Panel_New* panel = Setting_Panel_New::Instance->get();
        return panel && panel->object()->activeInHierarchy();
    };
}

}  // namespace

void registerParentsTypes(engine::ComponentRegistry& registry) {
    registry.add<Setting_Panel_New>("Setting_Panel_New", [](engine::Fields<Setting_Panel_New>& f) {
        // The template gives this field as text, so it needs a custom setter: SoundClip::assign
        // fills the field from the text, and its result goes back to the registry.
        f.custom("topPanelClick", [](Setting_Panel_New& p, std::string_view v) {
            return SoundClip::assign(p.topPanelClick, v);
        });
    });
    registry.add<SettingCanvasAnimation>("SettingCanvasAnimation");
    registry.add<Setting_Screen>("Setting_Screen");
    registry.add<DisableMusicNotes>("DisableMusicNotes");
    registry.add<Setting_KidsApp>("Setting_KidsApp");
    registry.add<Setting_Parents>("Setting_Parents");
    registry.add<Setting_Worksheet>("Setting_Worksheet");
    registry.add<SettingsScreennavigation>("SettingsScreennavigation");
    registry.add<ShareButtonAnimation>("ShareButtonAnimation");
    registry.add<ShareZivuZedScript>("ShareZivuZedScript");
    registry.add<ReportTranslationerror>("ReportTranslationerror");
    registry.add<QuickFactsScrollManager>("QuickFactsScrollManager");
    registry.add<AddEditUserPopUp>("AddEditUserPopUp");
    registry.add<AddUserPopupScript>("AddUserPopupScript");
    registry.add<EditUserDetails>("EditUserDetails");
    registry.add<DeleteUserDataPopup>("DeleteUserDataPopup");
    registry.add<Setting_Home>("Setting_Home");
    registry.add<VisibleMode>("VisibleMode");
    registerParentsRoutes();
}

void registerParentsSettings(engine::AppConfig& config) {
    // Entry 1 of a link is registered as the key and entry 2 as its default value; entry 0 plays
    // no part here.
    for (const auto& link : Setting_Home::kLinkSettings) config.registerDefault(link[1], link[2]);
}
