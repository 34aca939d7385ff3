#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/delivery/PackBundle.h"

namespace engine {

// The course of a request: Pending → (WaitingForWifi →) Retrieving → Available → Loading →
// Loaded, or Pending → Loading → Loaded for a pack already on the device; any step may end in
// Failed.
enum class PackStatus { Pending, Retrieving, Available, Loading, Loaded, Failed, WaitingForWifi };

// Why a request failed; None while it runs and when it loaded.
enum class PackError : int {
    None = 0,
    NetworkUnavailable = 1,   // offline when the download started or while it ran
    PackUnavailable = 2,      // the store has no such pack (or its store manifest is unusable)
    InsufficientStorage = 3,  // no room on the device for the pack
    DownloadFailed = 4,       // the transfer broke off, or the bytes failed verification
    Canceled = 5,             // the pack was removed while requested, or cellular data was denied
    InvalidRequest = 6,       // the pack name is not a valid pack name
};

// The names written to the diagnostic log: the enumerators' own names.
std::string_view packStatusName(PackStatus status);
std::string_view packErrorName(PackError error);

// One retrieve call's view of a pack. Made only by PackDelivery and updated by its advance().
class PackRequest {
  public:
    const std::string& packName() const { return packName_; }
    PackStatus status() const { return status_; }
    // 0 to 1; never goes down.
    double progress() const { return progress_; }
    PackError error() const { return error_; }
    bool isDone() const { return status_ == PackStatus::Loaded || status_ == PackStatus::Failed; }
    // The loaded pack once the status is Loaded; none before and on failure.
    std::shared_ptr<PackBundle> bundle() const { return bundle_; }

  private:
    friend class PackDelivery;
    explicit PackRequest(std::string packName) : packName_(std::move(packName)) {}

    std::string packName_;
    PackStatus status_ = PackStatus::Pending;
    double progress_ = 0.0;
    PackError error_ = PackError::None;
    std::shared_ptr<PackBundle> bundle_;
};

}  // namespace engine
