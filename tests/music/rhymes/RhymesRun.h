#pragma once

// The app booted headless on a home whose earlier runs downloaded some rhymes, for the tests of
// the rhymes player and its lists: the shipped rhyme packs reload at start, and helpers read
// the screen stack, the stage, the mixer and the preferences.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/rhymes/RhymesAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Mixer.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/StackManager.h"
#include "shell/ParentSectionScript.h"
#include "tests/support/AppHarness.h"

namespace rhymestest {

struct RunOptions {
    std::vector<std::string> faults;
    // Bytes per second of the pack store; fast unless a test watches a download.
    double bandwidth = 1e9;
    bool offline = false;
    bool keyboard = false;
    // "UserEnableRhymesBundleIdToPlay" at start, when set.
    std::optional<std::string> phoneRhymes;

    static RunOptions withFaults(std::vector<std::string> faults) {
        RunOptions o;
        o.faults = std::move(faults);
        return o;
    }
    static RunOptions slowStore() {
        RunOptions o;
        o.bandwidth = 250000;
        return o;
    }
    static RunOptions offlineDevice() {
        RunOptions o;
        o.offline = true;
        return o;
    }
    static RunOptions keyboardDevice() {
        RunOptions o;
        o.keyboard = true;
        return o;
    }
    static RunOptions phoneList(std::string ids) {
        RunOptions o;
        o.phoneRhymes = std::move(ids);
        return o;
    }
};

class RhymesRun {
  public:
    std::unique_ptr<testsupport::AppHarness> h;

    // A launch whose earlier runs downloaded `downloaded` (rhyme 1 is built in).
    engine::Status launch(const std::string& downloaded, RunOptions run = {}) {
        app::AppOptions o;
        o.headless = true;
        o.offline = run.offline;
        o.keyboard = run.keyboard;
        o.packBandwidth = run.bandwidth;
        for (const std::string& f : run.faults)
            o.packFaults.push_back(*engine::PackFaultRule::parse(f));
        h = std::make_unique<testsupport::AppHarness>(o);
        h->configureServices() = [downloaded, run](engine::Engine& e) {
            auto* prefs = e.service<engine::Preferences>();
            if (!prefs) return;
            EXPECT_TRUE(prefs->setString(RhymesAssetBundleManager::kDownloadedIdsKey, downloaded));
            if (run.phoneRhymes) {
                EXPECT_TRUE(
                    prefs->setString(RhymesAssetBundleManager::kPlayableIdsKey, *run.phoneRhymes));
            }
        };
        engine::Status booted = h->boot();
        if (!booted) return booted;
        h->run(16);
        // A keyboard device shows its keyboard help at every launch; any key closes it.
        if (run.keyboard && top() == "KeyBoardIntialHelp") {
            StackManager::Instance()->OnBackButtonPressed(true);
            h->run(1);
        }
        // The rhymes on record reload at start; a slow store takes a while.
        for (int i = 0; i < 600 && library() && library()->DownloadRunning; ++i) h->run(0.1);
        return booted;
    }
    // The rhyme list from the main menu's rhymes button.
    engine::Status openList() {
        engine::Status tapped = h->tap("MainScreen/GameplayModes/RhymesMode");
        h->run(1);
        return tapped;
    }
    // A correct entry at the parental gate on top.
    void passGate() {
        ParentSectionScript* gate = ParentSectionScript::Instance->get();
        if (!gate) return;
        const auto digits = gate->challenge();
        for (int d : digits) {
            for (int i = 0; i < 50 && !InputController::canInput(); ++i) h->run(0.1);
            EXPECT_TRUE(h->key("Alpha" + std::to_string(d)));
            h->run(0.1);
        }
        h->run(1);
    }

    RhymesAssetBundleManager* library() { return RhymesAssetBundleManager::instance(); }
    engine::Preferences& prefs() { return *h->engine().service<engine::Preferences>(); }
    std::string phoneRhymes() {
        return prefs().getString(RhymesAssetBundleManager::kPlayableIdsKey, "(unset)");
    }
    engine::Mixer& mixer() { return engine::AudioSource::mixerOf(h->engine()); }
    std::string top() { return StackManager::Instance()->GetPeekScreenName(); }
    engine::Object* find(const std::string& path) { return h->engine().stage().findPath(path); }
    bool shown(const std::string& path) {
        engine::Object* o = find(path);
        return o && o->activeInHierarchy();
    }
    // The names of the shown children of an object.
    std::vector<std::string> shownChildren(const std::string& path) {
        std::vector<std::string> names;
        if (engine::Object* o = find(path))
            for (engine::Object* c : o->children())
                if (c->isAlive() && c->activeSelf()) names.push_back(c->name());
        return names;
    }
    // The rhyme clips that started since the last clear, in order.
    std::vector<std::string> started() {
        std::vector<std::string> out;
        for (const auto& e : mixer().events())
            if (e.kind == engine::MixerEventKind::Start && e.clip.find('_') != std::string::npos)
                out.push_back(e.clip);
        return out;
    }
};

}  // namespace rhymestest
