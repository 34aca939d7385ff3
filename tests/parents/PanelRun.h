#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/services/FakeLinkOpener.h"
#include "engine/services/FakeReachability.h"
#include "engine/services/FakeWebForm.h"
#include "engine/ui/EventSystem.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/AdultAccess.h"
#include "parents/ParentsLinks.h"
#include "parents/ParentsTypes.h"
#include "parents/Setting_Panel_New.h"
#include "shell/ParentSectionLinks.h"
#include "tests/shell/MenuRun.h"

namespace paneltest {

// The shipped main menu with fake outside services, and the settings panel opened as the
// parental gate opens it after a correct entry: through the stack, granted, on a tab.
struct PanelRun : menutest::MenuRun {
    std::shared_ptr<engine::FakeLinkOpener> links = std::make_shared<engine::FakeLinkOpener>();
    std::shared_ptr<engine::FakeReachability> reachability =
        std::make_shared<engine::FakeReachability>();
    std::shared_ptr<engine::FakeWebForm> webForm = std::make_shared<engine::FakeWebForm>();
    std::vector<std::string> traced;
    engine::LogCapture log;

    PanelRun() {
        registerParentsSettings(*store.config);
        e.services().set<engine::LinkOpener>(links);
        e.services().set<engine::Reachability>(reachability);
        e.services().set<engine::WebForm>(webForm);
        engine::Trace::lines().join([this](const std::string& l) { traced.push_back(l); }, this);
    }
    ~PanelRun() { engine::Trace::lines().leaveAll(this); }

    Setting_Panel_New* open(
        Setting_Panel_New::ScreenList tab = Setting_Panel_New::ScreenList::Home) {
        engine::Object* o = StackManager::Instance()->SpawnUIScreen("Setting_Panel");
        EXPECT_NE(o, nullptr);
        if (!o) return nullptr;
        ParentSectionLinks::settingsSelectDisplayTab(o, static_cast<int>(tab));
        AdultAccess::grant(o);
        frame();
        return o->getComponent<Setting_Panel_New>();
    }
    Setting_Panel_New* panel() { return Setting_Panel_New::Instance->get(); }

    // The shown object of that name at or below `root` (the stage when none), depth first.
    engine::Object* named(const std::string& name, engine::Object* root = nullptr) {
        if (!root) {
            for (engine::Object* r : e.stage().roots())
                if (engine::Object* o = named(name, r)) return o;
            return nullptr;
        }
        if (!root->activeInHierarchy() || root->isDestroyed()) return nullptr;
        if (root->name() == name) return root;
        for (engine::Object* c : root->children())
            if (engine::Object* o = named(name, c)) return o;
        return nullptr;
    }
    // A tap through the event system: a press and a release on two frames.
    void tap(engine::Object* o) {
        ASSERT_NE(o, nullptr);
        engine::Status tapped = engine::EventSystem::ensure(e).tapObject(o);
        ASSERT_TRUE(tapped) << tapped.error().message;
        frame();
        frame();
    }
    // "Name" or "Name/path/below": the first shown object of that name, then the path under it.
    engine::Object* at(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::Object* first = named(path.substr(0, slash));
        if (!first || slash == std::string::npos) return first;
        return first->find(path.substr(slash + 1));
    }
    void tap(const std::string& path) { tap(at(path)); }
    bool saw(const std::string& line) const {
        return std::find(traced.begin(), traced.end(), line) != traced.end();
    }
    bool logSays(const std::string& part) const { return log.contains(part); }
    MultiUserController* profiles() { return MultiUserController::Instance(); }
    int pref(const std::string& key, int fallback = 0) {
        return store.prefs->getInt(key, fallback);
    }
};

}  // namespace paneltest
