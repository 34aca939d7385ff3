/*
 * Drives delivery requests through the pack follower's coroutine and checks what reaches the
 * callback, what is logged and when the watch ends. The fixture stores two packs in a PackRun on a
 * temporary home; a test sets faults or the connection first, then takes a request from the
 * delivery service and gives it to a Requester. After that the test has to step frames itself,
 * because the delivery service advances once per engine frame. Results are read from the
 * Requester's recorded calls, the captured log and the delivery service's call list.
 */
#include "content/packs/GoogleAssetBundleManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/delivery/PackRequest.h"
#include "tests/content/packs/PackRun.h"

namespace {

using engine::NetworkReachability;
using engine::PackDelivery;
using engine::PackRequest;

// A requester: runs watches on its own component and records each callback.
class Requester : public engine::Component {
  public:
    struct Call {
        std::string pack;
        bool ok;
        std::uint64_t frame;
    };
    // The pack name is copied into the callback, so calls from several watches can be told apart.
    // With withCallback false the coroutine gets a default-made callback, as from a caller that
    // wants no answer. Each call overwrites watch, so running() speaks for the latest watch alone.
    void follow(std::shared_ptr<PackRequest> request, bool withCallback = true) {
        const std::string pack = request->packName();
        GoogleAssetBundleManager::Callback cb;
        if (withCallback) {
            cb = [this, pack](const std::shared_ptr<PackRequest>&, bool ok) {
                calls.push_back({pack, ok, static_cast<uint64_t>(engine().clock().frameCount())});
            };
        }
        watch = startCoroutine(
            GoogleAssetBundleManager::instance()->LoadAssetBundleCoroutine(request, pack, cb));
    }
    bool running() { return engine().scheduler().isRunning(watch); }
    std::vector<Call> calls;
    engine::SequenceId watch = 0;
};

class FollowerTest : public ::testing::Test {
  protected:
    // Declared ahead of run because members are built in this order and run needs the path. It is
    // also destroyed after run, so the folder outlives the engine working in it.
    FollowerTest() : run(home.path()) {
        run.storePack("birds_pack_1", {"Owl", "Duck"});
        run.storePack("toys_pack_1", {"Kite"});
        requester = run.engine->stage().createObject("Requester")->addComponent<Requester>();
    }
    testsupport::TempDir home;
    packtest::PackRun run;
    Requester* requester;
    engine::LogCapture log;
};

TEST_F(FollowerTest, ARequestDoneAtTheStartIsReportedAtOnceWithoutStatusLines) {
    run.storePack("englishsound_en", {"Hi_rabbit"}, true);
    auto request = run.delivery->retrieve("englishsound_en");
    run.frames(2);
    ASSERT_TRUE(request->isDone());
    // Drops what was logged while the request completed, since the log text is compared whole
    // below, not searched.
    log.clear();
    // No frame is stepped between here and the checks, so the callback has to come while the
    // coroutine is being started.
    requester->follow(request);
    ASSERT_EQ(requester->calls.size(), 1u) << "in the same frame";
    EXPECT_TRUE(requester->calls[0].ok);
    EXPECT_EQ(log.text(), "AssetBundle Download : LoadAssetBundleCoroutine englishsound_en\n");
}

TEST_F(FollowerTest, FollowsEachFrameAndLogsTheCourse) {
    auto request = run.delivery->retrieve("toys_pack_1");
    requester->follow(request);
    run.run(3);
    ASSERT_EQ(requester->calls.size(), 1u);
    EXPECT_TRUE(requester->calls[0].ok);
    EXPECT_TRUE(
        log.contains("AssetBundle Download : LoadAssetBundleCoroutine toys_pack_1:Pending"));
    EXPECT_TRUE(
        log.contains("AssetBundle Download : LoadAssetBundleCoroutine toys_pack_1:Retrieving"));
    EXPECT_TRUE(log.contains(
        "AssetBundle Download Status : LoadAssetBundleCoroutine toys_pack_1:1:Loaded"));
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_FALSE(requester->running()) << "ends with the success";
}

TEST_F(FollowerTest, AFailureLogsItsErrorReportsFalseAndEndsOneFrameLater) {
    run.delivery->faults("toys_pack_1").failAtProgress = 0.5;
    auto request = run.delivery->retrieve("toys_pack_1");
    requester->follow(request);
    // Single frames make the loop stop on the very frame of the callback; a longer run would pass
    // the one frame for which the watch outlives its report. The limit of 600 ends the loop if no
    // callback comes.
    for (int i = 0; i < 600 && requester->calls.empty(); ++i) run.frames(1);
    ASSERT_EQ(requester->calls.size(), 1u);
    EXPECT_FALSE(requester->calls[0].ok);
    EXPECT_TRUE(log.contains(
        "AssetBundle Download Error : LoadAssetBundleCoroutine toys_pack_1:DownloadFailed"));
    EXPECT_TRUE(requester->running());
    run.frames(1);
    EXPECT_FALSE(requester->running());
}

TEST_F(FollowerTest, TwoWatchesEachReportTheirOwnPackOnceAndAnAbsentCallbackReportsNothing) {
    run.delivery->faults("birds_pack_1").missing = true;
    requester->follow(run.delivery->retrieve("birds_pack_1"));
    requester->follow(run.delivery->retrieve("toys_pack_1"));
    // A second request for the same pack, watched without a callback: three watches, but two
    // recorded calls.
    requester->follow(run.delivery->retrieve("toys_pack_1"), false);
    run.run(4);
    ASSERT_EQ(requester->calls.size(), 2u);
    // The comparison expects false for the missing birds pack and true for the toys pack.
    for (const auto& c : requester->calls) EXPECT_EQ(c.ok, c.pack == "toys_pack_1") << c.pack;
}

struct WifiCase {
    const char* label;
    PackDelivery::CellularAnswer answer;
    // Both lists are cumulative. {true} in both means one report and no second one after Wi-Fi
    // returns; {} then {true} means the report came after the return.
    std::vector<bool> beforeWifi, afterWifi;  // the callbacks' success flags, in order
};

class FollowerWifiTest : public FollowerTest, public ::testing::WithParamInterface<WifiCase> {};

// On carrier data with Wi-Fi required the follower asks once. Accepted, the pack loads; denied,
// the service cancels it; denied with "wait", the watch waits for the status to move on, which
// Wi-Fi coming back does; a dialog never answered keeps the watch waiting for good.
TEST_P(FollowerWifiTest, AsksForCellularDataThenWaitsForTheStatusToMoveOn) {
    // Connection, Wi-Fi rule and answer are all set before the request is made, so it meets them
    // from its first frame.
    run.net.state = NetworkReachability::ViaCarrierDataNetwork;
    run.delivery->setWifiOnly(true);
    run.delivery->setCellularAnswer(GetParam().answer);
    requester->follow(run.delivery->retrieve("toys_pack_1"));
    run.run(3);
    const auto& calls = run.delivery->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "confirmCellularData"), 1);
    auto flags = [&] {
        std::vector<bool> out;
        for (const auto& c : requester->calls) out.push_back(c.ok);
        return out;
    };
    EXPECT_EQ(flags(), GetParam().beforeWifi);
    run.net.state = NetworkReachability::ViaLocalAreaNetwork;
    run.run(3);
    EXPECT_EQ(flags(), GetParam().afterWifi);
}

// The labels become suffixes of the test names, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, FollowerWifiTest,
    ::testing::Values(WifiCase{"Accept", PackDelivery::CellularAnswer::Accept, {true}, {true}},
                      WifiCase{"Deny", PackDelivery::CellularAnswer::Deny, {false}, {false}},
                      WifiCase{"DenyAndWait", PackDelivery::CellularAnswer::Wait, {}, {true}},
                      WifiCase{"Never", PackDelivery::CellularAnswer::Never, {}, {}}),
    [](const auto& info) { return info.param.label; });

TEST_F(FollowerTest, RemovingAPackGoesToTheDeliveryServiceEvenWhenItIsAbsent) {
    // The fixture stores no such pack, so the recorded call shows that the follower passes the
    // removal on without checking for the pack first.
    run.follower->RemoveAssetBundle("insects_pack_1");
    EXPECT_EQ(run.delivery->calls().back(), "remove insects_pack_1");
    EXPECT_EQ(run.follower->CheckAssetBundleDownloadSize("insects_pack_1"), 0);
}

}  // namespace
