/*
 * Checks that the desktop service reports the app itself and a comma-separated list of ids as
 * installed, and that launching keeps ids out of the log.
 */
#include "engine/services/DesktopInstalledApps.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(DesktopInstalledAppsTest, TheAppItselfAndTheListedOnesAreInstalled) {
    // Spaces around ids are dropped, and the empty entries at the end must not make the empty id
    // count as installed.
    DesktopInstalledApps apps("org.own.app", " com.one , com.two,,");
    struct Case {
        const char* id;
        bool installed;
    };
    for (const Case& c : {Case{"org.own.app", true}, Case{"com.one", true}, Case{"com.two", true},
                          Case{"com.three", false}, Case{"", false}}) {
        SCOPED_TRACE(c.id);
        auto found = apps.isInstalled(c.id);
        ASSERT_TRUE(found.ok());
        EXPECT_EQ(*found, c.installed);
    }
}

TEST(DesktopInstalledAppsTest, LaunchesAreLoggedWithoutThePackageId) {
    LogCapture log;
    DesktopInstalledApps apps("org.own.app", "com.one");
    EXPECT_TRUE(apps.launch("com.one", "maker's app").ok());
    EXPECT_TRUE(log.contains("Launch app"));
    // The failing launch must not log its id either.
    EXPECT_FALSE(apps.launch("com.secret.missing", "maker's app").ok());
    EXPECT_FALSE(log.contains("com.one"));
    EXPECT_FALSE(log.contains("com.secret.missing"));
}

}  // namespace
