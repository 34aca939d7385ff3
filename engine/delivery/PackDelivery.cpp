#include "engine/delivery/PackDelivery.h"

#include <algorithm>
#include <deque>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/delivery/PackFileCopy.h"
#include "engine/delivery/PackFiles.h"
#include "engine/delivery/PackName.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Frames between asking for a flush and taking its result: at 60 frames a second the disk has
// about 50 ms for it.
constexpr int kFlushDelayFrames = 3;

// Temporary folders start with a dot, which no pack name can, so they never meet a pack.
constexpr std::string_view kPartialPrefix = ".partial-";
// An installed pack that failed to load, kept until the pack is installed whole again.
constexpr std::string_view kDamagedPrefix = ".damaged-";

// The error_code overload makes a path that is absent or cannot be examined count as "no manifest"
// instead of throwing.
bool hasManifest(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / PackManifest::kFileName, ec);
}

}  // namespace

struct PackDelivery::Job {
    std::string pack;
    bool installTime = false;            // served from the store folder, never downloaded
    bool installing = false;             // all bytes received; being copied and checked
    std::size_t nextFile = 0;            // of the manifest, while installing
    std::unique_ptr<PackFileCopy> copy;  // the file being copied, across frames
    // Flushes running on a helper thread, with the install frame at which each is taken.
    struct Flush {
        std::future<Status> result;
        int dueFrame = 0;
    };
    std::deque<Flush> flushes;
    int installFrame = 0;
    enum class InstallStage { Copying, Sealing, Renamed };
    InstallStage stage = InstallStage::Copying;
    std::uint64_t installedSize = 0;
    bool corruptPending = false;
    bool refetched = false;  // the installed copy failed to load and was set aside
    PackStatus status = PackStatus::Pending;
    PackError error = PackError::None;
    double progress = 0.0;
    // A double, because bandwidth times a frame's seconds need not be a whole number of bytes.
    double received = 0.0;
    std::uint64_t total = 0;
    // The manifest text as start() read it, written unchanged into the installed folder.
    std::string storeManifestXml;
    PackManifest manifest;
    std::shared_ptr<PackBundle> bundle;
    std::vector<std::shared_ptr<PackRequest>> requests;
};

PackDelivery::PackDelivery(fs::path storeFolder, fs::path installedFolder,
                           Reachability& reachability)
    : store_(std::move(storeFolder)),
      installed_(std::move(installedFolder)),
      reachability_(reachability) {
    std::error_code ec;
    fs::create_directories(installed_, ec);
    if (ec) {
        Log::error("packs: cannot create " + installed_.string() + ": " + ec.message());
        return;
    }
    // An install that was cut short (the app stopped between copy and rename) left only a
    // temporary folder; it is never a pack, so it goes.
    std::vector<fs::path> leftovers;
    // Paths are collected first and deleted after the loop, because the folder should not change
    // while the iterator walks it.
    for (const fs::directory_entry& entry : fs::directory_iterator(installed_, ec)) {
        if (entry.path().filename().string().rfind(kPartialPrefix, 0) == 0) {
            leftovers.push_back(entry.path());
        }
    }
    for (const fs::path& path : leftovers) fs::remove_all(path, ec);
}

PackDelivery::~PackDelivery() = default;

// Joins the unfinished job for this pack or queues a new Pending one; the store and the device are
// first looked at in start(), on a later advance(). A refused request gets no job, so its failure
// is written here and no advance touches it again.
std::shared_ptr<PackRequest> PackDelivery::retrieve(std::string_view packName) {
    calls_.push_back("retrieve " + std::string(packName));
    std::shared_ptr<PackRequest> request(new PackRequest(std::string(packName)));
    if (!isValidPackName(packName)) {
        Log::error("packs: request refused: invalid pack name");
        request->status_ = PackStatus::Failed;
        request->error_ = PackError::InvalidRequest;
        return request;
    }
    // A job that ended in this frame (a callback may ask again at once) takes no new requests.
    auto running = std::find_if(jobs_.begin(), jobs_.end(), [&](const auto& job) {
        return job->pack == packName && job->status != PackStatus::Loaded &&
               job->status != PackStatus::Failed;
    });
    if (running == jobs_.end()) {
        auto job = std::make_unique<Job>();
        job->pack = std::string(packName);
        jobs_.push_back(std::move(job));
        running = std::prev(jobs_.end());
    }
    (*running)->requests.push_back(request);
    // Publishing at once gives a request that joins halfway the job's current status and progress.
    publish(**running);
    return request;
}

void PackDelivery::confirmCellularData(std::function<void(bool accepted)> onAnswer) {
    calls_.push_back("confirmCellularData");
    confirmations_.push_back(std::move(onAnswer));
}

Status PackDelivery::remove(std::string_view packName) {
    calls_.push_back("remove " + std::string(packName));
    if (!isValidPackName(packName)) {
        const std::string message = "packs: remove refused: invalid pack name";
        Log::error(message);
        return Error{message};
    }
    if (isInstallTime(packName)) {
        const std::string message =
            "packs: " + std::string(packName) + " came with the app and cannot be removed";
        Log::error(message);
        return Error{message};
    }
    // Requests are failed and published before their job is erased, since afterwards nothing could
    // update them. The job also has to go before the folders do, or its next install step would
    // write into a deleted folder.
    for (auto& job : jobs_) {
        if (job->pack == packName) {
            fail(*job, PackError::Canceled, "removed while requested");
            publish(*job);
        }
    }
    std::erase_if(jobs_, [](const auto& job) { return job->status == PackStatus::Failed; });
    std::error_code ec;
    // Present only if an install was under way. remove_all treats an absent path as success, which
    // is why removing a pack that is not there succeeds.
    fs::remove_all(partialFolder(packName), ec);
    fs::remove_all(installed_ / packName, ec);
    if (ec) {
        const std::string message =
            "packs: cannot remove " + std::string(packName) + ": " + ec.message();
        Log::error(message);
        return Error{message};
    }
    packfiles::syncFolder(installed_);
    return {};
}

bool PackDelivery::isInstalled(std::string_view packName) const {
    return isValidPackName(packName) &&
           (hasManifest(installed_ / packName) || isInstallTime(packName));
}

bool PackDelivery::isInstallTime(std::string_view packName) const {
    if (!isValidPackName(packName) || !hasManifest(store_ / packName)) return false;
    Result<std::string> xml =
        packfiles::read(store_ / packName / PackManifest::kFileName, PackManifest::kMaxBytes);
    if (!xml) return false;
    Result<PackManifest> manifest = PackManifest::parse(*xml);
    return manifest && manifest->installTime();
}

PackDelivery::Faults& PackDelivery::faults(std::string_view packName) {
    auto found = packFaults_.find(packName);
    if (found == packFaults_.end())
        found = packFaults_.emplace(std::string(packName), Faults{}).first;
    return found->second;
}

// A pack's own entry replaces the common faults as a whole, with no merging: if the common faults
// hold failAtProgress and the pack's entry only noSpace, the transfer fault does not apply to that
// pack.
const PackDelivery::Faults& PackDelivery::faultsOf(std::string_view packName) const {
    auto found = packFaults_.find(packName);
    return found == packFaults_.end() ? faults_ : found->second;
}

// Confirmations come first, so an accepted answer moves a waiting job to Retrieving in this same
// call. Each job then takes one step: an installed pack is Loading after its first advance and
// Loaded after its second. Ended jobs are erased only after the loop has published them.
void PackDelivery::advance(double seconds) {
    answerConfirmations();
    for (auto& job : jobs_) {
        step(*job, seconds);
        publish(*job);
    }
    std::erase_if(jobs_, [](const auto& job) {
        return job->status == PackStatus::Loaded || job->status == PackStatus::Failed;
    });
}

void PackDelivery::answerConfirmations() {
    // A dialog that is never answered stays up.
    if (cellularAnswer_ == CellularAnswer::Never) return;
    // The list is moved out so that a callback may ask for confirmation again; the new question
    // lands in the emptied list and is answered on the next advance.
    auto pending = std::move(confirmations_);
    confirmations_.clear();
    for (auto& onAnswer : pending) {
        const bool accepted = cellularAnswer_ == CellularAnswer::Accept;
        if (accepted) {
            // Nothing resets this, so one acceptance holds for the life of the service.
            cellularAccepted_ = true;
        } else if (cellularAnswer_ == CellularAnswer::Deny) {
            // Waiting jobs fail before the callback runs, so it already sees Failed, and a
            // retrieve() made inside it starts a new job. Wait skips this block: the callback
            // hears false and the jobs stay as they are.
            for (auto& job : jobs_) {
                if (job->status == PackStatus::WaitingForWifi) {
                    fail(*job, PackError::Canceled, "cellular data denied");
                    publish(*job);
                }
            }
        }
        if (onAnswer) onAnswer(accepted);
    }
}

void PackDelivery::step(Job& job, double seconds) {
    switch (job.status) {
        case PackStatus::Pending:
            start(job);
            break;
        case PackStatus::WaitingForWifi:
            // The job keeps its received bytes, so the transfer goes on from where it paused.
            if (!mustWaitForWifi()) job.status = PackStatus::Retrieving;
            break;
        case PackStatus::Retrieving:
            transfer(job, seconds);
            break;
        case PackStatus::Available:
            // Available was published at the end of the previous advance, so requests show it for
            // one frame before loading starts.
            job.status = PackStatus::Loading;
            break;
        case PackStatus::Loading:
            load(job);
            break;
        case PackStatus::Loaded:
        case PackStatus::Failed:
            break;
    }
}

// The store's checks, in the order the real service makes them: the device's own copy, the
// connection, the pack itself, room for it, then the network kind.
void PackDelivery::start(Job& job) {
    const Faults& faults = faultsOf(job.pack);
    if (faults.missing) return fail(job, PackError::PackUnavailable, "not in the store");
    if (isInstallTime(job.pack) || isInstalled(job.pack)) {
        job.installTime = isInstallTime(job.pack);
        job.progress = 1.0;
        job.status = PackStatus::Loading;
        return;
    }
    if (!reachability_.isOnline()) return fail(job, PackError::NetworkUnavailable, "offline");

    const fs::path source = store_ / job.pack;
    Result<std::string> xml =
        packfiles::read(source / PackManifest::kFileName, PackManifest::kMaxBytes);
    if (!xml) return fail(job, PackError::PackUnavailable, "not in the store");
    Result<PackManifest> manifest = PackManifest::parse(*xml);
    if (!manifest || !manifest->hasSizesAndSums()) {
        return fail(job, PackError::PackUnavailable, "store manifest unusable");
    }
    job.storeManifestXml = std::move(xml).value();
    job.manifest = std::move(manifest).value();
    job.total = job.manifest.totalSize();

    if (faults.noSpace) return fail(job, PackError::InsufficientStorage, "no room");
    if (faults.storageLimitBytes && installedBytes() + job.total > *faults.storageLimitBytes) {
        return fail(job, PackError::InsufficientStorage, "storage limit");
    }
    std::error_code ec;
    const fs::space_info space = fs::space(installed_, ec);
    if (!ec && space.available < job.total) {
        return fail(job, PackError::InsufficientStorage, "disk full");
    }
    job.status = mustWaitForWifi() ? PackStatus::WaitingForWifi : PackStatus::Retrieving;
}

void PackDelivery::transfer(Job& job, double seconds) {
    if (job.installing) return install(job);  // every byte is in: no network needed
    if (!reachability_.isOnline()) {
        return fail(job, PackError::NetworkUnavailable, "connection lost");
    }
    // The network can change in the middle of a download, so this is tested each frame and not
    // just in start().
    if (mustWaitForWifi()) {
        job.status = PackStatus::WaitingForWifi;
        return;
    }
    const Faults& faults = faultsOf(job.pack);
    const double total = static_cast<double>(job.total);
    // With 4,000,000 bytes in total, a bandwidth of 2,000,000 and a frame of 0.5 s, the first
    // target is 1,000,000 and the fraction 0.25.
    const double target = std::min(job.received + bandwidth_ * seconds, total);
    // A pack of zero bytes counts as complete at once, which avoids dividing by zero.
    const double fraction = total > 0 ? target / total : 1.0;
    // Faults are tested against the fraction this frame would reach, so a long frame cannot jump
    // over one. A stall at 0.5 with a step from 0.4 to 0.6 stops at 0.5, and later frames come
    // back here. Stall is tested first, so it wins over a fail or cancel reached in the same step.
    if (faults.stallAtProgress && fraction >= *faults.stallAtProgress) {
        job.received = std::max(job.received, *faults.stallAtProgress * total);
        job.progress = std::max(job.progress, *faults.stallAtProgress);
        return;
    }
    if (faults.failAtProgress && fraction >= *faults.failAtProgress) {
        job.progress = std::max(job.progress, *faults.failAtProgress);
        return fail(job, faults.failError, "transfer broke off");
    }
    if (faults.cancelAtProgress && fraction >= *faults.cancelAtProgress) {
        job.progress = std::max(job.progress, *faults.cancelAtProgress);
        return fail(job, PackError::Canceled, "transfer cancelled");
    }
    job.received = target;
    job.progress = std::max(job.progress, fraction);
    // The first batch of files is copied in the same frame as the last bytes arrive.
    if (target >= total) install(job);
}

// Copies the received files into a temporary folder, checks every one against the manifest
// and renames the folder into place; on any failure nothing is installed. The request stays
// Retrieving at progress 1 meanwhile. No frame of an install waits for the disk:
// - a frame copies, hashes and writes at most kInstallBytesPerFrame, a piece of a file at a
//   time, and each copied file is flushed on a helper thread, whose result the install takes
//   kFlushDelayFrames later (waiting only when the disk is slower than that);
// - once every file is flushed, the manifest is written and flushed with the folder, then the
//   folder is renamed into place and the packs' folder flushed, each flush in the same way.
// The frames a step takes are counted, never timed, so that a run on the simulated clock
// repeats exactly.
void PackDelivery::install(Job& job) {
    const fs::path temp = partialFolder(job.pack);
    const fs::path source = store_ / job.pack;
    std::error_code ec;
    auto abandon = [&](PackError error, const std::string& why) {
        job.copy.reset();
        for (Job::Flush& flush : job.flushes) flush.result.wait();
        job.flushes.clear();
        std::error_code ignored;
        fs::remove_all(temp, ignored);
        fail(job, error, why);
    };
    if (!job.installing) {
        fs::remove_all(temp, ec);
        fs::create_directories(temp, ec);
        if (ec) return fail(job, PackError::DownloadFailed, "cannot create " + temp.string());
        job.installing = true;
        job.nextFile = 0;
        job.installedSize = 0;
        job.copy.reset();
        job.flushes.clear();
        job.installFrame = 0;
        job.stage = Job::InstallStage::Copying;
        job.corruptPending = faultsOf(job.pack).corruptDownload;
    }
    ++job.installFrame;

    // The flushes that are due; the next stage begins when none is left.
    while (!job.flushes.empty() && job.flushes.front().dueFrame <= job.installFrame) {
        Status flushed = job.flushes.front().result.get();
        job.flushes.pop_front();
        if (!flushed) return abandon(PackError::DownloadFailed, flushed.error().message);
    }
    // What this frame asks to flush goes to one helper thread when the frame's work ends.
    std::vector<fs::path> toFlush;
    auto flushLater = [&toFlush](const fs::path& path) { toFlush.push_back(path); };
    struct FlushAtEnd {
        Job& job;
        std::vector<fs::path>& paths;
        ~FlushAtEnd() {
            if (paths.empty() || !job.installing) return;
            job.flushes.push_back({packfiles::syncInBackground(std::move(paths)),
                                   job.installFrame + kFlushDelayFrames});
        }
    } flushAtEnd{job, toFlush};

    const auto& entries = job.manifest.entries();
    switch (job.stage) {
        case Job::InstallStage::Copying: {
            std::uint64_t thisFrame = 0;
            while (thisFrame < kInstallBytesPerFrame && job.nextFile < entries.size()) {
                const PackManifest::Entry& e = entries[job.nextFile];
                if (!job.copy) {
                    job.copy = std::make_unique<PackFileCopy>();
                    if (Status s = job.copy->open(source / e.file, temp / e.file); !s) {
                        return abandon(PackError::DownloadFailed, s.error().message);
                    }
                }
                auto corrupt = [&job](std::string& bytes) {
                    if (!job.corruptPending) return;
                    bytes[bytes.size() / 2] ^= 0x5a;
                    job.corruptPending = false;
                };
                Result<std::uint64_t> copied =
                    job.copy->step(kInstallBytesPerFrame - thisFrame, corrupt);
                if (!copied) return abandon(PackError::DownloadFailed, copied.error().message);
                thisFrame += *copied;
                if (!job.copy->done()) continue;
                if (Status s = job.copy->finish(); !s) {
                    return abandon(PackError::DownloadFailed, s.error().message);
                }
                if (job.copy->size() != *e.size || job.copy->sha256Hex() != e.sha256) {
                    return abandon(PackError::DownloadFailed, "verification failed for " + e.name);
                }
                job.installedSize += job.copy->size();
                job.copy.reset();
                flushLater(temp / e.file);
                ++job.nextFile;
            }
            if (job.nextFile < entries.size() || !job.flushes.empty()) return;
            if (job.installedSize != job.total) {
                return abandon(PackError::DownloadFailed, "total size differs");
            }
            // The manifest goes last: a folder with a manifest has all its files.
            if (Status s =
                    packfiles::writeFile(temp / PackManifest::kFileName, job.storeManifestXml);
                !s) {
                return abandon(PackError::DownloadFailed, s.error().message);
            }
            flushLater(temp / PackManifest::kFileName);
            flushLater(temp);
            job.stage = Job::InstallStage::Sealing;
            return;
        }
        case Job::InstallStage::Sealing: {
            if (!job.flushes.empty()) return;
            const fs::path target = installed_ / job.pack;
            fs::remove_all(target, ec);  // a leftover without a manifest is not a pack
            fs::rename(temp, target, ec);
            if (ec) return abandon(PackError::DownloadFailed, "cannot install: " + ec.message());
            flushLater(installed_);
            job.stage = Job::InstallStage::Renamed;
            return;
        }
        case Job::InstallStage::Renamed: {
            if (!job.flushes.empty()) return;
            // The pack is whole again: a copy set aside when it failed to load has done its
            // part.
            fs::remove_all(installed_ / (std::string(kDamagedPrefix) + job.pack), ec);
            job.installing = false;
            job.status = PackStatus::Available;
            return;
        }
    }
}

// A downloaded pack that no longer loads (a broken manifest, an asset cut short of the size
// recorded at install) would fail at every start: it is set aside and fetched again, or the
// request fails as offline when there is no connection.
void PackDelivery::load(Job& job) {
    const fs::path folder = (job.installTime ? store_ : installed_) / job.pack;
    Result<std::shared_ptr<PackBundle>> bundle = PackBundle::open(job.pack, folder, resources_);
    if (!bundle && !job.installTime && !job.refetched) {
        const fs::path aside = installed_ / (std::string(kDamagedPrefix) + job.pack);
        std::error_code ec;
        fs::remove_all(aside, ec);
        fs::rename(folder, aside, ec);
        if (ec) fs::remove_all(folder, ec);  // a folder that cannot move must not load again
        packfiles::syncFolder(installed_);
        if (!fs::exists(folder, ec)) {
            Log::error("packs: " + job.pack + " is damaged (" + bundle.error().message +
                       "); it is set aside and fetched again");
            job.refetched = true;
            job.progress = 0.0;
            job.received = 0.0;
            job.status = PackStatus::Pending;
            for (auto& request : job.requests) request->progress_ = 0.0;
            return;
        }
    }
    if (!bundle) return fail(job, PackError::DownloadFailed, "installed pack is damaged");
    job.bundle = std::move(bundle).value();
    job.progress = 1.0;
    job.status = PackStatus::Loaded;
}

// Changes only the job. The caller must publish it and have it erased from jobs_, as advance() and
// remove() do.
void PackDelivery::fail(Job& job, PackError error, const std::string& why) {
    job.status = PackStatus::Failed;
    job.error = error;
    job.bundle.reset();
    Log::error("packs: " + job.pack + " failed (" + std::string(packErrorName(error)) +
               "): " + why);
}

// A request's progress never goes back, and it holds a bundle only while the status is Loaded.
void PackDelivery::publish(Job& job) {
    for (auto& request : job.requests) {
        request->status_ = job.status;
        request->progress_ = std::max(request->progress_, job.progress);
        request->error_ = job.error;
        request->bundle_ = job.status == PackStatus::Loaded ? job.bundle : nullptr;
    }
}

bool PackDelivery::mustWaitForWifi() const {
    return wifiOnly_ && !cellularAccepted_ &&
           reachability_.reachability() == NetworkReachability::ViaCarrierDataNetwork;
}

// Walks the whole installed folder on every call, so manifests and unfinished temporary folders
// count as well.
std::uint64_t PackDelivery::installedBytes() const {
    std::uint64_t total = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(installed_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    }
    return total;
}

// Placed inside the installed folder so that the final rename stays within one folder; "intro"
// becomes ".partial-intro".
fs::path PackDelivery::partialFolder(std::string_view packName) const {
    return installed_ / (std::string(kPartialPrefix) + std::string(packName));
}

}  // namespace engine
