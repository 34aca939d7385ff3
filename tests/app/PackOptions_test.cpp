/*
 * Follows the pack and network settings from command-line words to the running app. A table of
 * argument lists goes through the parser alone; after that, parsed options are handed to a
 * harness, which is booted before its services are asked for the values that arrived. Script
 * commands and the loading of the sound packs are checked through the engine's state and the
 * captured output. No harness is shared between tests, so no setting carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Script.h"
#include "tests/support/AppHarness.h"

namespace {

using engine::PackDelivery;
using engine::PackError;

struct OptionCase {
    std::vector<std::string> args;
    bool ok;
};

class PackOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(PackOptionsTest, AreCheckedWhenParsed) {
    auto parsed = app::parseOptions(GetParam().args);
    // The error text is read only when parsing failed, and is printed only if the expectation does
    // not hold.
    EXPECT_EQ(static_cast<bool>(parsed), GetParam().ok) << (parsed ? "" : parsed.error().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PackOptionsTest,
    ::testing::Values(
        OptionCase{{"--network", "cellular"}, true}, OptionCase{{"--network", "wifi"}, true},
        OptionCase{{"--network", "4g"}, false}, OptionCase{{"--pack-bandwidth", "1000"}, true},
        OptionCase{{"--pack-bandwidth", "0"}, false},
        OptionCase{{"--pack-bandwidth", "fast"}, false},
        OptionCase{{"--pack-fault", "fail@0.5"}, true},
        OptionCase{{"--pack-fault", "birds_pack_1:fail@0.5=NetworkUnavailable"}, true},
        OptionCase{{"--pack-fault", "fail@0.5=Oops"}, false},
        OptionCase{{"--pack-fault", "fail@1.5"}, false},
        OptionCase{{"--pack-fault", "stall"}, false},
        OptionCase{{"--pack-fault", "missing@0.5"}, false},
        OptionCase{{"--pack-fault", "../x:missing"}, false},
        OptionCase{{"--pack-fault", "toys_pack_1:cancel@0.25"}, true},
        OptionCase{{"--pack-fault", "explode"}, false},
        OptionCase{{"--cellular-answer", "never"}, true},
        OptionCase{{"--cellular-answer", "maybe"}, false}, OptionCase{{"--wifi-only"}, true}));

TEST(PackOptions, EveryFaultAndSettingReachesTheDeliveryService) {
    auto parsed =
        app::parseOptions({"--pack-fault", "corrupt", "--pack-fault",
                           "birds_pack_1:fail@0.5=Canceled", "--pack-fault", "toys_pack_1:nospace",
                           "--pack-bandwidth", "1234", "--wifi-only", "--cellular-answer", "wait"});
    ASSERT_TRUE(parsed);
    testsupport::AppHarness h(*parsed);
    ASSERT_TRUE(h.boot());
    auto* packs = h.engine().service<PackDelivery>();
    ASSERT_TRUE(packs);
    // The fault given without a pack name is read back through faults() with no argument, the two
    // named ones under their own pack.
    EXPECT_TRUE(packs->faults().corruptDownload);
    EXPECT_EQ(packs->faults("birds_pack_1").failAtProgress, 0.5);
    EXPECT_EQ(packs->faults("birds_pack_1").failError, PackError::Canceled);
    EXPECT_TRUE(packs->faults("toys_pack_1").noSpace);
    EXPECT_DOUBLE_EQ(packs->bandwidth(), 1234);
    EXPECT_EQ(packs->cellularAnswer(), PackDelivery::CellularAnswer::Wait);
}

TEST(PackOptions, TheBandwidthSettingIsAPhonesByDefault) {
    testsupport::AppHarness h;
    ASSERT_TRUE(h.boot());
    EXPECT_DOUBLE_EQ(h.engine().service<PackDelivery>()->bandwidth(), 250'000);
}

TEST(PackOptions, TheNetworkScriptCommandChangesTheConnection) {
    // The parser already refuses an unknown connection, so this check needs no booted app.
    EXPECT_FALSE(app::parseScript("network dialup\n"));
    testsupport::AppHarness h;
    ASSERT_TRUE(h.boot());
    auto* net = h.engine().service<engine::Reachability>();
    EXPECT_EQ(h.app().runScript("network cellular\n"), 0);
    EXPECT_EQ(net->reachability(), engine::NetworkReachability::ViaCarrierDataNetwork);
    // A second script on the same app: the connection moves from cellular to offline and isOnline
    // follows.
    EXPECT_EQ(h.app().runScript("network offline\n"), 0);
    EXPECT_FALSE(net->isOnline());
}

// The sound packs come with the app: every start has them, offline too, and a fault on one pack
// touches no other.
TEST(PackOptions, StartsLoadTheSoundPacksOfflineAndAFaultStaysWithItsPack) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--offline"},
          std::vector<std::string>{"--pack-fault", "englishsound_en:missing"}}) {
        auto parsed = app::parseOptions(args);
        ASSERT_TRUE(parsed);
        testsupport::AppHarness h(*parsed);
        ASSERT_TRUE(h.boot());
        h.run(8);
        const bool englishMissing = args[0] == "--pack-fault";
        const std::string out = h.output();
        for (const char* pack : {"englishsound_en", "speechfounder", "objectvoicesbundle"}) {
            const bool loaded = out.find(std::string("LoadAssetBundleCoroutine ") + pack +
                                         ":1:Loaded") != std::string::npos;
            // With --offline all three packs must load; with the fault the expected values are
            // false, true, true.
            EXPECT_EQ(loaded, !(englishMissing && std::string(pack) == "englishsound_en"))
                << args[0] << " " << pack;
        }
        // The error line must be present in the fault run and absent in the offline run, so
        // presence is compared with englishMissing.
        EXPECT_EQ(out.find("AssetBundle Download Error : LoadAssetBundleCoroutine englishsound_en:"
                           "PackUnavailable") != std::string::npos,
                  englishMissing);
    }
}

}  // namespace
