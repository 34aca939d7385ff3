#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/delivery/PackManifest.h"
#include "engine/delivery/PackRequest.h"
#include "engine/services/Reachability.h"

namespace engine {

class Resources;

// The content-pack delivery service. The store folder stands for the app store's servers: each
// pack is `<store>/<packName>/` with a manifest.xml whose assets all list size and sha256.
// Installed packs are `<installed>/<packName>/`, normally a folder in the app's data folder,
// and survive restarts. A store pack whose manifest says delivery="install-time" came with the
// app: it is served from the store folder as installed, loads within two frames whether online
// or not, and cannot be removed.
//
// A download moves at the set bandwidth over the pack's total size. When it has all bytes, the
// pack is copied into a temporary folder beside the installed ones, every file is checked
// against its listed size and SHA-256 (about kInstallBytesPerFrame a frame), and only then is
// the folder renamed into place, so a pack on the device is always whole. Several requests for one
// pack share one download and all complete.
//
// advance(seconds): the engine calls this once per frame with the frame's unscaled delta; every
// status change and every answer of the cellular-data confirmation happens there, never inside
// the call that asked for it.
class PackDelivery {
  public:
    // The user's answer to the cellular-data confirmation: accept; deny (the waiting requests
    // fail with Canceled); wait (denied, and the requests go on waiting for Wi-Fi); never (the
    // dialog stays up and never answers).
    enum class CellularAnswer { Accept, Deny, Wait, Never };

    // What tests (and the app's --pack-fault option) make go wrong, for every pack or for one.
    // Offline is the Reachability's state.
    struct Faults {
        std::optional<double> failAtProgress;  // the transfer breaks off at this fraction …
        PackError failError = PackError::DownloadFailed;  // … with this error
        std::optional<double> stallAtProgress;   // the transfer stops moving here, for good
        std::optional<double> cancelAtProgress;  // the transfer is cancelled here (Canceled)
        bool corruptDownload = false;            // received bytes differ from the store's
        bool missing = false;                    // the store has no such pack
        bool noSpace = false;                    // no room on the device for it
        std::optional<std::uint64_t> storageLimitBytes;  // room for all installed packs
    };

    static constexpr double kDefaultBandwidth = 2'000'000.0;  // bytes per second
    // About this much of a received pack is copied and checked in one frame.
    static constexpr std::uint64_t kInstallBytesPerFrame = 128 * 1024;

    PackDelivery(std::filesystem::path storeFolder, std::filesystem::path installedFolder,
                 Reachability& reachability);
    ~PackDelivery();
    PackDelivery(const PackDelivery&) = delete;
    PackDelivery& operator=(const PackDelivery&) = delete;

    // Returns at once. A name outside [A-Za-z0-9_ ] (or empty) gives a request that has already
    // failed with InvalidRequest.
    std::shared_ptr<PackRequest> retrieve(std::string_view packName);
    // The confirmation asked while a request waits for Wi-Fi. Answered on the next advance:
    // accepted lets every waiting request (and later ones) go on over carrier data; denied
    // fails the waiting requests with Canceled.
    void confirmCellularData(std::function<void(bool accepted)> onAnswer);
    // Removes an installed pack; a running request for it fails with Canceled. Removing a pack
    // that is not on the device succeeds; an install-time pack is refused.
    Status remove(std::string_view packName);
    // Downloaded, or installed with the app.
    bool isInstalled(std::string_view packName) const;
    bool isInstallTime(std::string_view packName) const;

    void advance(double seconds);

    // The packs loaded from now on take part in this release of unused assets.
    void setResources(Resources* resources) { resources_ = resources; }
    void setBandwidth(double bytesPerSecond) {
        bandwidth_ = bytesPerSecond > 0 ? bytesPerSecond : 1;
    }
    double bandwidth() const { return bandwidth_; }
    // While set, a download on carrier data waits for Wi-Fi until cellular data is accepted.
    void setWifiOnly(bool wifiOnly) { wifiOnly_ = wifiOnly; }
    // Faults of every pack without faults of its own.
    Faults& faults() { return faults_; }
    // One pack's own faults (made from no faults on first use); they replace the common ones.
    Faults& faults(std::string_view packName);
    void setCellularAnswer(CellularAnswer answer) { cellularAnswer_ = answer; }
    CellularAnswer cellularAnswer() const { return cellularAnswer_; }
    // "retrieve <name>", "confirmCellularData", "remove <name>", in call order (tests).
    const std::vector<std::string>& calls() const { return calls_; }

  private:
    struct Job;

    void step(Job& job, double seconds);
    void start(Job& job);
    void transfer(Job& job, double seconds);
    void install(Job& job);
    void load(Job& job);
    void fail(Job& job, PackError error, const std::string& why);
    void publish(Job& job);
    bool mustWaitForWifi() const;
    const Faults& faultsOf(std::string_view packName) const;
    std::uint64_t installedBytes() const;
    void answerConfirmations();
    std::filesystem::path partialFolder(std::string_view packName) const;

    std::filesystem::path store_;
    std::filesystem::path installed_;
    Reachability& reachability_;
    Resources* resources_ = nullptr;
    double bandwidth_ = kDefaultBandwidth;
    bool wifiOnly_ = false;
    bool cellularAccepted_ = false;
    Faults faults_;
    std::map<std::string, Faults, std::less<>> packFaults_;
    CellularAnswer cellularAnswer_ = CellularAnswer::Accept;
    std::vector<std::unique_ptr<Job>> jobs_;
    std::vector<std::function<void(bool)>> confirmations_;
    std::vector<std::string> calls_;
};

}  // namespace engine
