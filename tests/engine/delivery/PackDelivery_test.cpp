/*
 * Drives pack downloads and installs frame by frame against temporary store and install folders
 * and a fake network. A test sets up the conditions, calls retrieve, then calls advance repeatedly
 * and watches the request's status, progress, error and bundle. A fresh download goes from Pending
 * through Retrieving, Available and Loading to Loaded, while a pack already on the device skips
 * the download. Constructing a new PackDelivery over the same folders plays the part of an app
 * restart. Parameterised suites cover failures, carrier data and faults set for a single pack.
 */
#include "engine/delivery/PackDelivery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/delivery/PackFiles.h"
#include "engine/services/FakeReachability.h"
#include "tests/engine/delivery/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60;
const std::string kPack = "birds_pack_1";

// A picture and a clip that share a stem: both must stay addressable.
std::vector<PackFile> birdFiles() {
    // The sizes add up to 400,000 bytes, and the progress and frame counts in the tests depend on
    // that: at 200,000 bytes per second the download takes 120 frames. The last member is the file
    // name on disk where it differs from the asset name, so the clip "Apple" is stored as
    // Apple.wav.
    return {{"Apple.jpg", AssetType::Image, std::string(300'000, 'i'), ""},
            {"Apple", AssetType::Audio, std::string(100'000, 'a'), "Apple.wav"}};
}

class PackDeliveryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(PackManifest::writeFolder(store() / kPack, birdFiles()).ok());
        restart();
    }

    fs::path store() const { return temp / "store"; }
    fs::path installed() const { return temp / "data" / "packs"; }

    // Keeps both folders and the network state but replaces the delivery, so settings made on the
    // old object, such as the bandwidth, have to be made again. The new object is constructed
    // before the old one is destroyed.
    void restart() {
        delivery = std::make_unique<PackDelivery>(store(), installed(), net);
        delivery->setBandwidth(200'000);  // the 400 kB pack takes two seconds
    }

    // Frames until the request is done (at most `limit`), with every status seen in order.
    std::vector<PackStatus> runToEnd(const PackRequest& request, int limit = 1000) {
        // Starts with the current status and adds one only when it differs from the last, so a
        // status that lasts 100 frames appears once. A request that never finishes ends the loop
        // at the limit, so callers still have to check the final status.
        std::vector<PackStatus> seen{request.status()};
        double last = request.progress();
        for (int i = 0; i < limit && !request.isDone(); ++i) {
            delivery->advance(kFrame);
            EXPECT_GE(request.progress(), last) << "progress went back";
            last = request.progress();
            if (seen.back() != request.status()) seen.push_back(request.status());
        }
        return seen;
    }

    // Nothing of the pack, not even a temporary folder, is left among the installed packs.
    void expectNothingInstalled() {
        EXPECT_FALSE(delivery->isInstalled(kPack));
        std::error_code ec;
        // With an error code, is_empty returns false instead of throwing when the folder cannot be
        // read, so a missing install folder fails this check too.
        EXPECT_TRUE(fs::is_empty(installed(), ec)) << "leftover in " << installed();
    }

    // Members are destroyed in reverse order: delivery goes first, then the network state and the
    // folder it was built over.
    test::TempFolder temp;
    FakeReachability net;
    std::unique_ptr<PackDelivery> delivery;
};

// Returns a marker text instead of failing, so a missing or unreadable asset shows up in the
// caller's comparison as a readable difference.
std::string bytesOf(const PackBundle& bundle, std::string_view name, AssetType type) {
    auto asset = bundle.asset(name, type);
    if (!asset) return "<missing>";
    auto bytes = asset->bytes();
    return bytes ? *bytes : "<unreadable>";
}

TEST_F(PackDeliveryTest, DownloadAdvancesAtBandwidthVerifiesAndLoads) {
    auto request = delivery->retrieve(kPack);
    EXPECT_EQ(request->status(), PackStatus::Pending);
    EXPECT_FALSE(request->isDone());

    int framesRetrieving = 0;
    std::vector<PackStatus> seen{request->status()};
    double last = 0;
    // Both bounds end the loop if the request hangs or keeps changing status; the checks below
    // then fail instead of the test running forever.
    while (!request->isDone() && seen.size() < 20 && framesRetrieving < 1000) {
        delivery->advance(kFrame);
        // Copying and flushing still count as Retrieving. Beyond the 120 download frames, 400,000
        // bytes at 128 kB per frame take four frames and three flushes at three frames each take
        // nine, which makes the 13 expected below.
        if (request->status() == PackStatus::Retrieving) ++framesRetrieving;
        EXPECT_GE(request->progress(), last);
        last = request->progress();
        if (seen.back() != request->status()) seen.push_back(request->status());
    }

    EXPECT_EQ(seen, (std::vector<PackStatus>{PackStatus::Pending, PackStatus::Retrieving,
                                             PackStatus::Available, PackStatus::Loading,
                                             PackStatus::Loaded}));
    // 400 kB at 200 kB/s: about two seconds of frames, then a frame per 128 kB copied and the
    // three flushes, each taken three frames after it was asked for.
    EXPECT_NEAR(framesRetrieving, 120 + 13, 2);
    EXPECT_DOUBLE_EQ(request->progress(), 1.0);
    EXPECT_EQ(request->error(), PackError::None);
    ASSERT_TRUE(request->bundle());
    EXPECT_EQ(bytesOf(*request->bundle(), "Apple.jpg", AssetType::Image),
              std::string(300'000, 'i'));
    EXPECT_EQ(bytesOf(*request->bundle(), "Apple", AssetType::Audio), std::string(100'000, 'a'));
    // Lookup needs both the full asset name and the type: "Apple" does not match the image
    // "Apple.jpg" by its stem.
    EXPECT_FALSE(request->bundle()->asset("Apple", AssetType::Image));
    EXPECT_EQ(request->bundle()->names(), (std::vector<std::string>{"Apple.jpg", "Apple"}));
    EXPECT_TRUE(delivery->isInstalled(kPack));
}

TEST_F(PackDeliveryTest, InstalledPackLoadsWithinTwoFramesWithoutTheStoreOrNetwork) {
    // Written straight into the install folder and absent from the store, so a successful load can
    // only come from the device.
    ASSERT_TRUE(PackManifest::writeFolder(installed() / "speechfounder",
                                          {{"Hello", AssetType::Audio, "pcm", ""}})
                    .ok());
    net.state = NetworkReachability::NotReachable;

    auto request = delivery->retrieve("speechfounder");
    // The first frame moves the request to Loading, the second finishes it.
    delivery->advance(kFrame);
    EXPECT_EQ(request->status(), PackStatus::Loading);
    delivery->advance(kFrame);
    EXPECT_EQ(request->status(), PackStatus::Loaded);
    ASSERT_TRUE(request->bundle());
    EXPECT_EQ(bytesOf(*request->bundle(), "Hello", AssetType::Audio), "pcm");
}

TEST_F(PackDeliveryTest, InstalledPacksSurviveARestartAndCutShortInstallsAreCleared) {
    auto first = delivery->retrieve(kPack);
    runToEnd(*first);
    ASSERT_EQ(first->status(), PackStatus::Loaded);

    // The app stopped between copy and rename of another pack, and the store went away.
    fs::create_directories(installed() / ".partial-toys_pack_1");
    // With the store gone, the second retrieve can succeed only from the installed copy.
    fs::remove_all(store());
    restart();

    // No frame has been advanced since the restart, so the leftover folder must be cleared while
    // the delivery is being set up.
    EXPECT_FALSE(fs::exists(installed() / ".partial-toys_pack_1"));
    EXPECT_FALSE(delivery->isInstalled("toys_pack_1"));
    auto again = delivery->retrieve(kPack);
    EXPECT_EQ(
        runToEnd(*again, 2),
        (std::vector<PackStatus>{PackStatus::Pending, PackStatus::Loading, PackStatus::Loaded}));
    ASSERT_TRUE(again->bundle());
    EXPECT_EQ(bytesOf(*again->bundle(), "Apple", AssetType::Audio), std::string(100'000, 'a'));
}

// A downloaded pack that no longer loads is never left failing at every start: it is set aside
// and fetched again, or reported offline, and the copy goes once the pack is whole again.
TEST_F(PackDeliveryTest, ADamagedInstalledPackIsSetAsideAndFetchedAgain) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& pack)> damage;
        bool online;
    };
    const Case cases[] = {
        {"an asset cut short",
         [](const fs::path& pack) { fs::resize_file(pack / "Apple.wav", 1000); }, true},
        {"a broken manifest",
         [](const fs::path& pack) {
             ASSERT_TRUE(packfiles::writeSynced(pack / "manifest.xml", "<pack><asset").ok());
         },
         true},
        {"an asset cut short, offline",
         [](const fs::path& pack) { fs::resize_file(pack / "Apple.wav", 1000); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with nothing installed, so the damage is done to a freshly downloaded,
        // whole pack.
        fs::remove_all(installed());
        restart();
        // This download needs a connection, and net.state is set further down. A case placed after
        // the offline one would start without a network, so the offline case has to stay last.
        auto first = delivery->retrieve(kPack);
        runToEnd(*first);
        ASSERT_EQ(first->status(), PackStatus::Loaded);
        c.damage(installed() / kPack);
        net.state =
            c.online ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
        // The damage is found by a new delivery, as it would be at the next app start.
        restart();

        LogCapture log;
        auto again = delivery->retrieve(kPack);
        for (int i = 0; i < 1000 && !again->isDone(); ++i) delivery->advance(kFrame);
        EXPECT_TRUE(log.contains("is set aside and fetched again"));
        if (!c.online) {
            EXPECT_EQ(again->status(), PackStatus::Failed);
            EXPECT_EQ(again->error(), PackError::NetworkUnavailable);
            // Offline, the pack no longer counts as installed, but its damaged copy is kept under
            // a prefixed name until a whole one replaces it.
            EXPECT_FALSE(delivery->isInstalled(kPack));
            EXPECT_TRUE(fs::exists(installed() / (".damaged-" + kPack)));
            continue;
        }
        ASSERT_EQ(again->status(), PackStatus::Loaded);
        ASSERT_TRUE(again->bundle());
        EXPECT_EQ(bytesOf(*again->bundle(), "Apple", AssetType::Audio), std::string(100'000, 'a'));
        EXPECT_FALSE(fs::exists(installed() / (".damaged-" + kPack)));
        // And the next start loads it from the device at once.
        restart();
        auto third = delivery->retrieve(kPack);
        // Two frames are far too few for the 120-frame download, so Loaded here proves the
        // repaired copy was used.
        EXPECT_EQ(runToEnd(*third, 2).back(), PackStatus::Loaded);
    }
    net.state = NetworkReachability::ViaLocalAreaNetwork;
}

struct FailureCase {
    // Becomes part of the test's name through the generator lambda, so it must be unique in the
    // suite and made of letters and digits.
    std::string label;
    std::string pack;
    std::function<void(const fs::path& store, PackDelivery&, FakeReachability&)> before;
    int midwayFrame;  // frame at which `midway` runs; -1: never
    std::function<void(FakeReachability&)> midway;
    PackError error;
    double progress;  // at the end
};

// Combines the folder fixture with the parameter, so SetUp gives each case its own store and
// delivery.
class PackDeliveryFailureTest : public PackDeliveryTest,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PackDeliveryFailureTest, FailsWithItsCodeAndInstallsNothing) {
    const FailureCase& c = GetParam();
    // Runs before retrieve because a missing connection or a fault must already be in place when
    // the request is made.
    if (c.before) c.before(store(), *delivery, net);
    // Created after the setup step, so the single expected error comes from the request itself.
    LogCapture log;
    auto request = delivery->retrieve(c.pack);
    for (int i = 0; i < 1000 && !request->isDone(); ++i) {
        // i starts at 0, so -1 matches no frame and midway may then be null; for a frame that is
        // reached it must be callable.
        if (i == c.midwayFrame) c.midway(net);
        delivery->advance(kFrame);
    }
    EXPECT_EQ(request->status(), PackStatus::Failed);
    EXPECT_EQ(request->error(), c.error) << packErrorName(request->error());
    EXPECT_NEAR(request->progress(), c.progress, 1e-9);
    EXPECT_FALSE(request->bundle());
    EXPECT_EQ(log.errorCount(), 1) << log.text();
    expectNothingInstalled();
}

const auto noSetup = [](const fs::path&, PackDelivery&, FakeReachability&) {};

// ConnectionLostMidway ends at 29/120 because the advance at i = 0 only starts the request, those
// at i = 1 to 29 bring in 1/120 each, and the network goes away just before the advance at i = 30.
INSTANTIATE_TEST_SUITE_P(
    Courses, PackDeliveryFailureTest,
    ::testing::Values(
        FailureCase{"Offline", kPack,
                    [](const fs::path&, PackDelivery&, FakeReachability& net) {
                        net.state = NetworkReachability::NotReachable;
                    },
                    -1, nullptr, PackError::NetworkUnavailable, 0.0},
        FailureCase{"ConnectionLostMidway", kPack, noSetup, 30,
                    [](FakeReachability& net) { net.state = NetworkReachability::NotReachable; },
                    PackError::NetworkUnavailable, 29.0 / 120},
        FailureCase{"ErrorAtFortyPercent", kPack,
                    [](const fs::path&, PackDelivery& d, FakeReachability&) {
                        d.faults().failAtProgress = 0.4;
                    },
                    -1, nullptr, PackError::DownloadFailed, 0.4},
        FailureCase{"UnknownPack", "no_such_pack", noSetup, -1, nullptr, PackError::PackUnavailable,
                    0.0},
        FailureCase{"StorageLimit", kPack,
                    [](const fs::path&, PackDelivery& d, FakeReachability&) {
                        // One byte less than the pack's 400,000, so the request is refused before
                        // any byte is fetched and progress stays 0.
                        d.faults().storageLimitBytes = 399'999;
                    },
                    -1, nullptr, PackError::InsufficientStorage, 0.0},
        FailureCase{"CorruptDownload", kPack,
                    [](const fs::path&, PackDelivery& d, FakeReachability&) {
                        // Damage is noticed when the bytes are verified, after all have arrived,
                        // so the request fails with progress at 1.0.
                        d.faults().corruptDownload = true;
                    },
                    -1, nullptr, PackError::DownloadFailed, 1.0},
        FailureCase{"StoreFileCutShort", kPack,
                    [](const fs::path& store, PackDelivery&, FakeReachability&) {
                        // The manifest written in SetUp still states 100,000 bytes for this clip,
                        // so a file one byte short no longer matches it.
                        fs::resize_file(store / kPack / "Apple.wav", 99'999);
                    },
                    -1, nullptr, PackError::DownloadFailed, 1.0},
        FailureCase{"DotDotName", "../birds_pack_1", noSetup, -1, nullptr,
                    PackError::InvalidRequest, 0.0},
        FailureCase{"SlashName", "a/b", noSetup, -1, nullptr, PackError::InvalidRequest, 0.0},
        FailureCase{"DotName", "birds.pack", noSetup, -1, nullptr, PackError::InvalidRequest, 0.0},
        FailureCase{"EmptyName", "", noSetup, -1, nullptr, PackError::InvalidRequest, 0.0}),
    [](const auto& info) { return info.param.label; });

TEST_F(PackDeliveryTest, RefusedNameFailsAtOnceWithoutTouchingAnyFolder) {
    // From the install folder data/packs, "../victim" would lead to this folder. It really exists,
    // so a name used as a path would find something to delete.
    fs::create_directories(temp / "data" / "victim");
    auto request = delivery->retrieve("../victim");
    // Done without a single advance: the name is checked inside retrieve.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), PackError::InvalidRequest);
    EXPECT_FALSE(delivery->remove("../victim").ok());
    EXPECT_TRUE(fs::exists(temp / "data" / "victim"));
}

struct WifiCase {
    std::string label;
    // Has no effect when wifiArrives is true, since the dialog is then never opened.
    bool accepted;
    bool wifiArrives;  // Wi-Fi comes back before anyone answers
    PackStatus end;
    PackError error;
};

class PackDeliveryWifiTest : public PackDeliveryTest,
                             public ::testing::WithParamInterface<WifiCase> {};

TEST_P(PackDeliveryWifiTest, CarrierDataWaitsForWifiUntilAnswered) {
    const WifiCase& c = GetParam();
    net.state = NetworkReachability::ViaCarrierDataNetwork;
    delivery->setWifiOnly(true);
    delivery->setCellularAnswer(c.accepted ? PackDelivery::CellularAnswer::Accept
                                           : PackDelivery::CellularAnswer::Deny);

    auto request = delivery->retrieve(kPack);
    // Half a second on carrier data must not fetch a single byte while the question is open.
    for (int i = 0; i < 30; ++i) delivery->advance(kFrame);
    EXPECT_EQ(request->status(), PackStatus::WaitingForWifi);
    EXPECT_DOUBLE_EQ(request->progress(), 0.0);

    std::vector<bool> answers;
    if (c.wifiArrives) {
        net.state = NetworkReachability::ViaLocalAreaNetwork;
    } else {
        // The callback writes to a local vector, which outlives the frames run by runToEnd below.
        delivery->confirmCellularData([&](bool accepted) { answers.push_back(accepted); });
        EXPECT_TRUE(answers.empty()) << "the dialog answers on a later frame";
    }
    runToEnd(*request);
    EXPECT_EQ(request->status(), c.end);
    EXPECT_EQ(request->error(), c.error);
    if (!c.wifiArrives) {
        // Compares the whole vector, so a second call of the callback would fail as well.
        EXPECT_EQ(answers, std::vector<bool>{c.accepted});
    }
    EXPECT_EQ(delivery->isInstalled(kPack), c.end == PackStatus::Loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PackDeliveryWifiTest,
    ::testing::Values(WifiCase{"Accepted", true, false, PackStatus::Loaded, PackError::None},
                      WifiCase{"Denied", false, false, PackStatus::Failed, PackError::Canceled},
                      WifiCase{"WifiArrives", false, true, PackStatus::Loaded, PackError::None}),
    [](const auto& info) { return info.param.label; });

TEST_F(PackDeliveryTest, AcceptedCellularDataHoldsForLaterRequests) {
    ASSERT_TRUE(PackManifest::writeFolder(store() / "toys_pack_1",
                                          {{"Ball.jpg", AssetType::Image, "ball", ""}})
                    .ok());
    net.state = NetworkReachability::ViaCarrierDataNetwork;
    delivery->setWifiOnly(true);
    auto first = delivery->retrieve(kPack);
    delivery->advance(kFrame);
    // The callback may be null. No answer was set on this delivery, and the default one accepts,
    // since the download then completes.
    delivery->confirmCellularData(nullptr);
    runToEnd(*first);
    ASSERT_EQ(first->status(), PackStatus::Loaded);

    auto second = delivery->retrieve("toys_pack_1");
    auto seen = runToEnd(*second);
    EXPECT_EQ(second->status(), PackStatus::Loaded);
    // The network is still carrier data and the same delivery object remembers the consent, so the
    // second request must not stop to wait.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), PackStatus::WaitingForWifi), 0);
}

TEST_F(PackDeliveryTest, TwoRequestsForOnePackShareOneDownloadAndBothComplete) {
    auto first = delivery->retrieve(kPack);
    // The first of these frames starts the request and the other 59 download, so the second
    // request joins at about half the pack.
    for (int i = 0; i < 60; ++i) delivery->advance(kFrame);
    auto second = delivery->retrieve(kPack);
    EXPECT_EQ(second->status(), PackStatus::Retrieving);
    EXPECT_DOUBLE_EQ(second->progress(), first->progress());

    int frames = 0;
    // A download of its own would cost the second request at least 120 more frames; the roughly 75
    // expected are the rest of the first download plus the install.
    while (!(first->isDone() && second->isDone()) && frames < 1000) {
        delivery->advance(kFrame);
        ++frames;
    }
    EXPECT_EQ(first->status(), PackStatus::Loaded);
    EXPECT_EQ(second->status(), PackStatus::Loaded);
    // Both requests hand out the same bundle object, not two loads of one pack.
    EXPECT_EQ(first->bundle(), second->bundle());
    EXPECT_NEAR(frames, 60 + 3 + 12, 2) << "the second request rode on the running download";
    EXPECT_EQ(delivery->calls(),
              (std::vector<std::string>{"retrieve " + kPack, "retrieve " + kPack}));
}

TEST_F(PackDeliveryTest, StalledDownloadStaysRetrievingAtItsMark) {
    delivery->faults().stallAtProgress = 0.5;
    auto request = delivery->retrieve(kPack);
    // Ten seconds, five times what the whole download needs, so a stall must neither time out nor
    // creep on.
    for (int i = 0; i < 600; ++i) delivery->advance(kFrame);
    EXPECT_EQ(request->status(), PackStatus::Retrieving);
    EXPECT_DOUBLE_EQ(request->progress(), 0.5);
    EXPECT_FALSE(request->isDone());
}

TEST_F(PackDeliveryTest, RemovedPackIsGoneAndDownloadsAgain) {
    auto request = delivery->retrieve(kPack);
    runToEnd(*request);
    ASSERT_TRUE(delivery->isInstalled(kPack));

    EXPECT_TRUE(delivery->remove(kPack).ok());
    expectNothingInstalled();
    EXPECT_TRUE(delivery->remove(kPack).ok()) << "removing an absent pack succeeds";

    auto again = delivery->retrieve(kPack);
    auto seen = runToEnd(*again);
    // Retrieving has to appear again; without it the pack would have come from a copy that remove
    // left behind.
    EXPECT_NE(std::find(seen.begin(), seen.end(), PackStatus::Retrieving), seen.end());
    EXPECT_EQ(again->status(), PackStatus::Loaded);
}

TEST_F(PackDeliveryTest, RemovingDuringADownloadCancelsItAndInstallsNothing) {
    auto request = delivery->retrieve(kPack);
    for (int i = 0; i < 30; ++i) delivery->advance(kFrame);
    ASSERT_EQ(request->status(), PackStatus::Retrieving);

    EXPECT_TRUE(delivery->remove(kPack).ok());
    // The request fails inside remove, with no further frame needed.
    EXPECT_EQ(request->status(), PackStatus::Failed);
    EXPECT_EQ(request->error(), PackError::Canceled);
    // More than the roughly 135 frames a full download and install take, so a transfer that was
    // still running would have left files by now.
    for (int i = 0; i < 200; ++i) delivery->advance(kFrame);
    expectNothingInstalled();
}

}  // namespace

namespace {

TEST_F(PackDeliveryTest, InstallTimePackLoadsWithinTwoFramesOfflineAndCannotBeRemoved) {
    // The final true marks the pack as delivered with the app: it counts as installed while it
    // sits in the store folder, without any retrieve.
    ASSERT_TRUE(PackManifest::writeFolder(store() / "englishsound_en",
                                          {{"Hi_rabbit", AssetType::Audio, "hi", "hi.wav"}}, true)
                    .ok());
    net.state = NetworkReachability::NotReachable;
    EXPECT_TRUE(delivery->isInstalled("englishsound_en"));

    auto request = delivery->retrieve("englishsound_en");
    delivery->advance(kFrame);
    delivery->advance(kFrame);
    ASSERT_EQ(request->status(), PackStatus::Loaded);
    EXPECT_EQ(bytesOf(*request->bundle(), "Hi_rabbit", AssetType::Audio), "hi");
    EXPECT_TRUE(fs::is_empty(installed())) << "served where it is, not copied";

    LogCapture log;
    // Removal is refused and changes nothing, so the pack can still be loaded afterwards.
    EXPECT_FALSE(delivery->remove("englishsound_en"));
    EXPECT_TRUE(delivery->isInstalled("englishsound_en"));
    auto again = delivery->retrieve("englishsound_en");
    runToEnd(*again);
    EXPECT_EQ(again->status(), PackStatus::Loaded);
}

struct PackFaultCase {
    const char* label;
    std::function<void(PackDelivery::Faults&)> set;
    PackError error;
    double progressAtEnd;
};

class PackFaultTest : public PackDeliveryTest,
                      public ::testing::WithParamInterface<PackFaultCase> {};

TEST_P(PackFaultTest, AFaultOfOnePackLeavesTheOthersAlone) {
    // The second pack has the same files as the first, so the fault is the one thing that sets
    // their outcomes apart.
    ASSERT_TRUE(PackManifest::writeFolder(store() / "toys_pack_1", birdFiles()).ok());
    GetParam().set(delivery->faults(kPack));
    auto faulty = delivery->retrieve(kPack);
    auto healthy = delivery->retrieve("toys_pack_1");
    // Each advance drives the whole delivery, so the healthy request may already be under way or
    // done when its own runToEnd begins.
    runToEnd(*faulty);
    runToEnd(*healthy);
    EXPECT_EQ(faulty->status(), PackStatus::Failed);
    EXPECT_EQ(faulty->error(), GetParam().error);
    // The tolerance is slightly more than one frame's share of the pack, 1/120 or about 0.0083, as
    // a fault may take effect a frame's worth away from its mark.
    EXPECT_NEAR(faulty->progress(), GetParam().progressAtEnd, 0.01);
    EXPECT_EQ(healthy->status(), PackStatus::Loaded);
    EXPECT_FALSE(delivery->isInstalled(kPack));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PackFaultTest,
    ::testing::Values(PackFaultCase{"Missing", [](auto& f) { f.missing = true; },
                                    PackError::PackUnavailable, 0},
                      PackFaultCase{"NoSpace", [](auto& f) { f.noSpace = true; },
                                    PackError::InsufficientStorage, 0},
                      PackFaultCase{"Cancel", [](auto& f) { f.cancelAtProgress = 0.5; },
                                    PackError::Canceled, 0.5},
                      PackFaultCase{"FailWithError",
                                    [](auto& f) {
                                        f.failAtProgress = 0.25;
                                        // Replaces the DownloadFailed that failAtProgress gives
                                        // when no error is chosen.
                                        f.failError = PackError::NetworkUnavailable;
                                    },
                                    PackError::NetworkUnavailable, 0.25},
                      PackFaultCase{"Corrupt", [](auto& f) { f.corruptDownload = true; },
                                    PackError::DownloadFailed, 1.0}),
    [](const auto& info) { return info.param.label; });

// Denied with "wait" the request keeps waiting for Wi-Fi; "never" leaves the dialog up.
TEST_F(PackDeliveryTest, ADeniedOrUnansweredCellularRequestWaitsForWifi) {
    for (auto answer : {PackDelivery::CellularAnswer::Wait, PackDelivery::CellularAnswer::Never}) {
        restart();
        // The pass before ended with the pack installed, which would make the next retrieve skip
        // the download and never ask about carrier data.
        ASSERT_TRUE(delivery->remove(kPack));
        net.state = NetworkReachability::ViaCarrierDataNetwork;
        delivery->setWifiOnly(true);
        delivery->setCellularAnswer(answer);
        auto request = delivery->retrieve(kPack);
        delivery->advance(kFrame);
        std::vector<bool> answers;
        delivery->confirmCellularData([&](bool accepted) { answers.push_back(accepted); });
        for (int i = 0; i < 120; ++i) delivery->advance(kFrame);
        EXPECT_EQ(request->status(), PackStatus::WaitingForWifi);
        // Wait reports false once yet leaves the request alive, unlike Deny, which ends it as
        // Canceled. Never does not call back at all.
        EXPECT_EQ(answers, answer == PackDelivery::CellularAnswer::Wait ? std::vector<bool>{false}
                                                                        : std::vector<bool>{});
        // Wi-Fi alone must release the request, whichever way the dialog went.
        net.state = NetworkReachability::ViaLocalAreaNetwork;
        runToEnd(*request);
        EXPECT_EQ(request->status(), PackStatus::Loaded);
    }
}

}  // namespace

namespace {

TEST_F(PackDeliveryTest, ALargePackInstallsOverSeveralFramesAndAppearsOnlyWhole) {
    std::vector<PackFile> files;
    // Each file fills exactly one frame's install budget, so copying the four needs several frames
    // and the state in between can be observed.
    for (int i = 0; i < 4; ++i)
        files.push_back({"Clip" + std::to_string(i), AssetType::Audio,
                         std::string(PackDelivery::kInstallBytesPerFrame, char('a' + i)), ""});
    ASSERT_TRUE(PackManifest::writeFolder(store() / "nature_pack_1", files).ok());
    // At this rate one frame's share, about 1.7e10 bytes, is far larger than the pack, so the
    // download itself takes a single frame.
    delivery->setBandwidth(1e12);
    auto request = delivery->retrieve("nature_pack_1");
    delivery->advance(kFrame);  // started
    delivery->advance(kFrame);  // every byte in, the first file installed
    EXPECT_EQ(request->status(), PackStatus::Retrieving);
    // Progress counts downloaded bytes, so it reaches 1.0 while files are still being copied. Code
    // that needs the pack must wait for the status, not for the progress.
    EXPECT_DOUBLE_EQ(request->progress(), 1.0);
    EXPECT_FALSE(delivery->isInstalled("nature_pack_1"));
    net.state = NetworkReachability::NotReachable;  // the bytes are in: no connection needed
    auto seen = runToEnd(*request);
    EXPECT_EQ(request->status(), PackStatus::Loaded);
    // Available is reported once for the pack as a whole, not once per file.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), PackStatus::Available), 1);
    // Checks the last file in the list, which an install ended too early would be missing.
    EXPECT_EQ(bytesOf(*request->bundle(), "Clip3", AssetType::Audio), files[3].bytes);
}

}  // namespace
