#include "outreach/SpotAdsController.h"

#include <gtest/gtest.h>

#include "tests/outreach/OutreachRun.h"

namespace {

using outreachtest::OutreachRun;

TEST(SpotAdsController, OpensInstalledAppsElseTheirStorePage) {
    OutreachRun r;
    r.config->set(SpotAdsController::kCampaignSetting, "Kids App&1");
    auto* spot = r.place<SpotAdsController>();
    r.frame();
    ASSERT_GE(spot->lstSpotAdsDisplay.size(), 2u);
    const auto first = spot->lstSpotAdsDisplay[0];
    const auto second = spot->lstSpotAdsDisplay[1];
    EXPECT_FALSE(first.isApplicationInstall);

    // Nothing installed: the store page with the referrer, the campaign word escaped.
    spot->OpenApplicationInDevice(first.ApplicationName);
    ASSERT_EQ(r.links->opened.size(), 1u);
    EXPECT_EQ(r.links->opened[0], "market://details?id=" + first.GooglePackageName +
                                      "&referrer=utm_source%3DSA%26utm_campaign%3DKids%20App%261");

    // Installed after the start: still the store page until the next run.
    r.apps->installed.insert(second.GooglePackageName);
    spot->OpenApplicationInDevice(second.ApplicationName);
    EXPECT_EQ(r.links->opened.size(), 2u);
    EXPECT_TRUE(r.apps->launched.empty());

    // An unknown key opens nothing.
    spot->OpenApplicationInDevice("NoSuchApp");
    EXPECT_EQ(r.links->opened.size(), 2u);
}

TEST(SpotAdsController, AnAppRemovedSinceStartOpensItsStorePage) {
    OutreachRun r;
    auto* spot = r.place<SpotAdsController>();
    r.frame();
    // One app, found installed when the run began.
    spot->lstSpotAdsDisplay.clear();
    r.apps->installed.insert("org.example.one");
    spot->lstSpotAdsDisplay.push_back({"One", "org.example.one", true});
    spot->OpenApplicationInDevice("One");
    EXPECT_EQ(r.apps->launched, std::vector<std::string>{"org.example.one"});
    EXPECT_TRUE(r.links->opened.empty());

    r.apps->installed.clear();
    spot->OpenApplicationInDevice("One");
    EXPECT_EQ(r.links->opened.size(), 1u);
}

}  // namespace
