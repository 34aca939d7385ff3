/*
 * Provides the shared fixture for the outreach tests: a real engine with temporary storage, and
 * fakes in place of the device, network, review, link, app list and share services. The
 * constructor registers types and settings, then services, and tests place the components they
 * need afterwards. Time moves when a test calls frame or run, which also advances the fake review
 * service. Tests keep pointers to the same fakes the engine uses, so they can change inputs and
 * read recorded calls.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/services/AppConfig.h"
#include "engine/services/FakeDeviceProfile.h"
#include "engine/services/FakeInAppReview.h"
#include "engine/services/FakeInstalledApps.h"
#include "engine/services/FakeLinkOpener.h"
#include "engine/services/FakeReachability.h"
#include "engine/services/FakeShareSheet.h"
#include "foundation/FoundationTypes.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/ProfileLinks.h"
#include "foundation/screens/StackManager.h"
#include "outreach/OutreachTypes.h"
#include "tests/support/PlaceServices.h"
#include "tests/support/TempDir.h"

namespace outreachtest {

// The outreach services on fake outside services and a simulated clock: the shipped data as
// resources, a fresh home, a device in `country`, and this launch's number `launch`.
struct OutreachRun {
    testsupport::TempDir home;
    engine::Engine e;
    // Declaration order matters here: the files need the temporary directory's path and the
    // preferences need the files, and members are built from top to bottom.
    std::shared_ptr<engine::Files> files =
        std::make_shared<engine::Files>(home.path() / "data", home.path() / "cache");
    std::shared_ptr<engine::Preferences> prefs = std::make_shared<engine::Preferences>(*files);
    std::shared_ptr<engine::AppConfig> config = std::make_shared<engine::AppConfig>();
    std::shared_ptr<engine::FakeDeviceProfile> device =
        std::make_shared<engine::FakeDeviceProfile>();
    std::shared_ptr<engine::FakeReachability> reachability =
        std::make_shared<engine::FakeReachability>();
    std::shared_ptr<engine::FakeInAppReview> review = std::make_shared<engine::FakeInAppReview>();
    std::shared_ptr<engine::FakeLinkOpener> links = std::make_shared<engine::FakeLinkOpener>();
    std::shared_ptr<engine::FakeInstalledApps> apps = std::make_shared<engine::FakeInstalledApps>();
    std::shared_ptr<engine::FakeShareSheet> sheet = std::make_shared<engine::FakeShareSheet>();
    int launch = 1;
    engine::LogCapture log;

    OutreachRun() {
        registerFoundationTypes(e.registry());
        registerOutreachTypes(e.registry());
        registerOutreachSettings(*config);
        e.services().set(std::make_shared<engine::Resources>(testsupport::sourceDataDir()));
        e.services().set(files);
        e.services().set(prefs);
        e.services().set(config);
        // The interface is named explicitly so the fake is stored under the type that code looks
        // up; deduction would give the fake's own type.
        e.services().set<engine::DeviceProfile>(device);
        e.services().set<engine::Reachability>(reachability);
        e.services().set<engine::InAppReview>(review);
        e.services().set<engine::LinkOpener>(links);
        e.services().set<engine::InstalledApps>(apps);
        e.services().set<engine::ShareSheet>(sheet);
        // The fake review has no clock of its own, so its delays pass with the engine's frames.
        // Both callbacks here capture this, so a run must stay at one address and not be copied or
        // moved.
        e.addFrameHook(engine::FramePhase::Outside,
                       [this] { review->advance(e.clock().unscaledDeltaTime()); });
        ProfileLinks::launchCountForInitalHelp = [this] { return launch; };
    }

    // Places the service in the stage, as the main stage does.
    template <class T>
    T* place() {
        return testsupport::placeService<T>(e);
    }
    // The screen stack with the input gate it closes and reads.
    StackManager* stack() {
        // The first call places the input controller and the stack together; later calls return
        // the existing stack, so tests may call this freely.
        if (!StackManager::cached()) testsupport::placeServices<InputController, StackManager>(e);
        return StackManager::cached();
    }
    int pref(const std::string& key, int fallback = 0) const {
        return prefs->getInt(key, fallback);
    }
    // A failed ASSERT here returns from this helper alone, so the calling test carries on with the
    // failure recorded.
    void setPref(const std::string& key, int value) { ASSERT_TRUE(prefs->setInt(key, value)); }
    void frame() { e.step(1.0 / 60); }
    void run(double seconds) { e.runFor(seconds); }
};

}  // namespace outreachtest
