#include "foundation/profiles/MultiUserController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/LogSafe.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/services/DeviceProfile.h"
#include "foundation/profiles/ChildFileNames.h"
#include "foundation/profiles/ChildRoster.h"
#include "foundation/profiles/ChildSettingsFile.h"
#include "foundation/storage/XMLParser.h"

namespace {

using Location = XMLParser::FileLocation;

// App-wide preference keys.
constexpr const char* kCurrentActiveChild = "CurrentActiveChild";
// The schema the stored files have reached. It moves forward only when the update's writes are
// done, so an older number here makes the next start run the update steps again.
constexpr const char* kLastVersion = "LastVersionForUpdateXML";
constexpr const char* kSelectChildName = "SelectChildName";
constexpr const char* kAutoLaunchStarRating = "AutoLaunchStarRatingLaunchCount";
constexpr const char* kRateFlowVersionCode = "RateFlowVersionCode";
constexpr const char* kDeviceSupportVideo = "IsDeviceSupportVideo";
constexpr const char* kPhotoBundleIds = "PhotoBundleDownloadDataDetails";
constexpr const char* kResetDownloadNotice = "isNotesForRecetDownload";
constexpr const char* kRateUsDone = "RateUsDone";
constexpr const char* kDisLikeCounter = "DisLikeCounter";
constexpr const char* kLaunchCount = "CurrentLaunchCountForInitalHelp";
// Kept while an update could not save all of its writes: the schema it started from, and the
// children whose category files still wait for the template (one name a line; names hold no
// control characters).
constexpr const char* kUpdateRetryFrom = "UpdateXMLRetryFromVersion";
constexpr const char* kUpdateRetryCategories = "UpdateXMLRetryCategoryFiles";

// The photo packs that ship with the app; the old-file step resets the downloaded list to them.
constexpr const char* kBuiltInPhotoIds = "1,2,3,4";

// The message is logged before it is moved into the error; the other order would log an emptied
// string. Returning an Error lets a function with a Status result fail and log in one line.
engine::Error logged(std::string message) {
    engine::Log::error(message);
    return engine::Error{std::move(message)};
}

// The first failure of two steps that both run.
engine::Status firstFailure(engine::Status first, engine::Status second) {
    // A Status is true on success. Both arguments are evaluated before the call, so the second
    // step has run even when the first one failed; only the report prefers the first.
    return first ? second : first;
}

// A link may be left unset, and invoking an empty std::function throws, hence the test.
void call(const std::function<void()>& link) {
    if (link) link();
}

// Empty pieces are dropped, so the newline that ends each stored name yields no extra entry:
// "Anna\nBen\n" gives Anna and Ben, and an empty text gives an empty list.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool endsWith(const std::string& s, std::string_view suffix) {
    // The size test comes first because the subtraction is unsigned and would wrap for a string
    // shorter than the suffix.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // A text of blanks alone has no first character to keep and gives an empty string; without
    // this return, substr would be handed npos and throw. " 4.4.2\n" has its first kept character
    // at 1 and its last at 5, so 5 characters remain.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// ---- creation and device facts ----

void MultiUserController::serviceAwake() {
    bindMethod("PatchReviewFlowData", [this] { PatchReviewFlowData(); });
    prefs_ = engine().service<engine::Preferences>();
    if (!prefs_ || !engine().service<engine::Files>() || !engine().service<engine::Resources>()) {
        engine::Log::error(
            "MultiUserController: the preference, file and resource services are missing; no "
            "child is loaded");
        prefs_ = nullptr;
        return;
    }
    isLoadFirstTime = true;
    recoverUnreadableSchemaVersion();
    const int storedVersion = prefs_->getInt(kLastVersion, 0);
    isUpdateRetry_ = storedVersion < CurrentVersionForUpdateXML && prefs_->has(kUpdateRetryFrom) &&
                     prefs_->getInt(kUpdateRetryFrom, -1) == storedVersion;
    if (prefs_->getString(kCurrentActiveChild).empty()) {  // the first launch
        (void)prefs_->setInt(kLastVersion, CurrentVersionForUpdateXML);
        (void)prefs_->setString(kCurrentActiveChild, DefaultChildName);
        (void)prefs_->setInt(kAutoLaunchStarRating, reviewCounts().AutoLaunchStarRatingLaunchCount);
    }
    CurrentActiveChildName = prefs_->getString(kCurrentActiveChild, DefaultChildName);
    currentUser_XML_Name = ChildFileNames::settingsFile(CurrentActiveChildName).valueOr("");
    (void)prefs_->setString(kSelectChildName, "");
    ParseDataFiles();
    CheckForUpdateXMLFileOrNot();
    call(ProfileLinks::initAudioStatus);
    isLoadFirstTime = false;
}

// A stored schema version that is there but is no number is not version 0 (which would reset
// every child's categories): the newest keys the child files carry tell it. Only a missing
// version, an install older than the version key, runs every step.
void MultiUserController::recoverUnreadableSchemaVersion() {
    const bool notANumber = prefs_->hadUnreadableEntry(kLastVersion) ||
                            (prefs_->has(kLastVersion) && prefs_->getInt(kLastVersion, -1) == -1 &&
                             prefs_->getInt(kLastVersion, -2) == -2);
    if (!notANumber) return;
    // The first key each version added, newest first; a file without any is at least past the
    // old-file step, since a version was stored.
    static constexpr std::pair<const char*, int> kNewest[] = {
        {"SelectedInstrumentBtnName", 17},
        {"favoriteRhymesList", 16},
        {"isPlayRhymesMode", 15},
        {"isRhymesMode", 6},
    };
    int version = 2;
    for (const auto& [name, document] : childFilesOnDisk()) {
        for (const auto& [key, since] : kNewest) {
            if (ChildSettingsFile::value(*document, key)) {
                version = std::max(version, since);
                break;
            }
        }
    }
    engine::Log::error(
        "MultiUserController: the stored settings schema is not a number; the "
        "child files give version " +
        std::to_string(version));
    (void)prefs_->setInt(kLastVersion, version);  // logged on failure; the value holds this run
}

void MultiUserController::onEnable() {
    setDeviceFacts();
}

void MultiUserController::setDeviceFacts() {
    const auto* device = engine().service<engine::DeviceProfile>();
    if (!device || !prefs_) {
        engine::Log::error(
            "MultiUserController: no device profile or preferences; the device facts stay unset");
        return;
    }
    CurrentAPIVersion = device->sdkLevel();
    (void)prefs_->setInt(kDeviceSupportVideo, 1);
    if (CurrentAPIVersion <= 23) {
        IsRateUsFlowEnable = false;
        if (CurrentAPIVersion <= 18) {
            (void)prefs_->setInt(kDeviceSupportVideo, 0);
            return;
        }
    }
    if (CurrentAPIVersion >= 29) {
        (void)prefs_->setInt(kDeviceSupportVideo, 1);
        return;
    }
    // Release 4.4.2 counts as a device without video whatever its level.
    if (trimmed(device->releaseText()) == "4.4.2") (void)prefs_->setInt(kDeviceSupportVideo, 0);
}

ReviewCounts MultiUserController::reviewCounts() const {
    // A link that is set takes precedence over the build's own numbers. Without a device profile
    // the build counts as a release build.
    if (const auto& link = ProfileLinks::reviewCounts.get()) return link();
    const auto* device = engine().service<engine::DeviceProfile>();
    return ReviewCounts::forBuild(device && device->isDebugBuild());
}

// ---- data files ----

MultiUserController::DataRead MultiUserController::readDataFile(const std::string& fileName,
                                                                const char* root, const char* what,
                                                                bool setAsideLater) {
    return keeper_.read(fileName, root, what, setAsideLater);
}

bool MultiUserController::isKeptAsFound(const std::string& fileName) const {
    return keeper_.isKeptAsFound(fileName);
}

engine::Status MultiUserController::saveDataFile(const pugi::xml_document& document,
                                                 const std::string& fileName) {
    return keeper_.save(document, fileName);
}

MultiUserController::Created MultiUserController::createFromTemplate(const char* templatePath,
                                                                     const std::string& fileName) {
    // Document and status have to be checked separately. An unusable template gives a failed
    // status and no document; a refused or failed save gives a failed status together with a
    // document that can serve this run.
    Created created;
    created.document = XMLParser::ParseXML(templatePath, Location::ApplicationResource);
    if (!created.document) {
        created.status = logged(std::string("MultiUserController: the template ") + templatePath +
                                " is unusable");
        return created;
    }
    created.status = saveDataFile(*created.document, fileName);
    if (!created.status) return created;  // the template stays in memory for this run
    // The saved copy is read back so that memory matches what is on disk; if that read fails, the
    // template document already in memory is kept.
    if (auto back = XMLParser::ParseXML(fileName, Location::PersistantResource, true,
                                        XMLParser::kNoDirectory)) {
        created.document = std::move(back);
    }
    return created;
}

engine::Status MultiUserController::saveRoster() {
    if (!xdoc_allUserData) return logged("MultiUserController: no roster is loaded");
    return saveDataFile(*xdoc_allUserData, allUserData_XML_Name);
}

// A roster change that cannot be saved is undone, so that memory and file keep agreeing.
engine::Status MultiUserController::saveRosterOrRestore(const pugi::xml_document& before) {
    // Needs a loaded roster and a copy taken before the change. On failure reset replaces the
    // whole tree, so node handles taken from the roster earlier must not be used afterwards.
    engine::Status saved = saveRoster();
    if (!saved) xdoc_allUserData->reset(before);
    return saved;
}

std::vector<std::string> MultiUserController::loadableChildren() const {
    std::vector<std::string> out;
    if (!xdoc_allUserData) return out;
    for (std::string& name : ChildRoster::names(*xdoc_allUserData)) {
        // Names the file rules refuse stay in the roster but are left out here. Callers rely on
        // this when they dereference settingsFile for a name from the list without checking it.
        if (ChildFileNames::checkFileSafe(name)) out.push_back(std::move(name));
    }
    return out;
}

// Every file of the data folder that reads as a child's settings, by the child's name; read only,
// nothing is set aside.
std::vector<std::pair<std::string, std::unique_ptr<pugi::xml_document>>>
MultiUserController::childFilesOnDisk() {
    std::vector<std::pair<std::string, std::unique_ptr<pugi::xml_document>>> out;
    for (const std::string& file : XMLParser::dataFileNames()) {
        if (!endsWith(file, ".xml")) continue;
        std::string name = file.substr(0, file.size() - 4);
        // Also skips the roster, the preferences, category files and temporary files.
        if (!ChildFileNames::checkFileSafe(name)) continue;
        XMLParser::DataFile child = XMLParser::readDataFile(file, kChildRoot);
        if (child.state == XMLParser::DataFileState::Read &&
            child.document->document_element().child(ChildSettingsFile::kSettingsElement)) {
            out.emplace_back(std::move(name), std::move(child.document));
        }
    }
    return out;
}

// A roster that is not read (missing, damaged or unreadable) must not make the other children
// vanish while their files stay on disk: every child file that still reads as child settings
// comes back, in name order, with the stored current child.
int MultiUserController::rebuildRoster() {
    xdoc_allUserData = XMLParser::ParseXML(kRosterTemplate, Location::ApplicationResource);
    if (!xdoc_allUserData) {
        logged(std::string("MultiUserController: the template ") + kRosterTemplate +
               " is unusable");
        return 0;
    }
    std::set<std::string> names;
    for (const auto& [name, document] : childFilesOnDisk()) names.insert(name);
    const int found = static_cast<int>(names.size());
    if (ChildFileNames::checkFileSafe(CurrentActiveChildName)) names.insert(CurrentActiveChildName);
    for (const std::string& name : names) {
        ChildRoster::append(*xdoc_allUserData, name, name == CurrentActiveChildName);
    }
    if (found > 0) {
        engine::Log::info("MultiUserController: the roster is made from " + std::to_string(found) +
                          " child file(s)");
    }
    return found;
}

// A power cut at any step leaves a roster that reads, or the damaged one (made again at the next
// start), or none (made again from the child files): the rebuilt roster is on disk under another
// name before the damaged one is moved aside, and is then moved into place.
void MultiUserController::replaceDamagedRoster() {
    const std::string rebuilt = allUserData_XML_Name + kRebuiltEnding;
    if (!XMLParser::SaveXML(*xdoc_allUserData, rebuilt, true)) {
        keeper_.setAside(allUserData_XML_Name, "the roster");
        return;
    }
    if (!keeper_.setAside(allUserData_XML_Name, "the roster")) {
        (void)XMLParser::deleteFile(rebuilt, Location::PersistantResource);
        return;
    }
    (void)XMLParser::moveFile(rebuilt, allUserData_XML_Name);  // logged on failure
}

void MultiUserController::ParseDataFiles() {
    // A power cut between setting the damaged roster aside and moving the rebuilt one in.
    const std::string rebuilt = allUserData_XML_Name + kRebuiltEnding;
    if (!XMLParser::fileExists(allUserData_XML_Name, Location::PersistantResource) &&
        XMLParser::fileExists(rebuilt, Location::PersistantResource) &&
        !DataFileKeeper::keyReadsNoFile()) {
        (void)XMLParser::moveFile(rebuilt, allUserData_XML_Name);  // logged on failure
    }
    DataRead roster = readDataFile(allUserData_XML_Name, kRosterRoot, "the roster", true);
    xdoc_allUserData = std::move(roster.document);
    if (!xdoc_allUserData) {
        const int childFiles = rebuildRoster();
        if (!roster.present && childFiles == 0) {
            // A first launch: the template, and the first child added below.
            xdoc_allUserData = createFromTemplate(kRosterTemplate, allUserData_XML_Name).document;
        } else if (roster.damaged) {
            replaceDamagedRoster();
        } else if (!roster.present) {
            (void)saveRoster();  // logged on failure; the next start makes it again
        }
        if (!xdoc_allUserData) return;
    }
    // At least one child always exists. A recreated roster keeps the stored current child,
    // whose own files may still be there.
    std::vector<std::string> loadable = loadableChildren();
    if (loadable.empty()) {
        const std::string name = ChildFileNames::checkFileSafe(CurrentActiveChildName)
                                     ? CurrentActiveChildName
                                     : DefaultChildName;
        if (isKeptAsFound(allUserData_XML_Name)) {
            ChildRoster::append(*xdoc_allUserData, name, true);  // in memory only
        } else if (auto added = addChild(name, true); !added) {
            engine::Log::error("MultiUserController: the first child could not be added: " +
                               added.error().message);
        }
        loadable = loadableChildren();
    }
    if (loadable.empty()) return;
    if (std::find(loadable.begin(), loadable.end(), CurrentActiveChildName) == loadable.end()) {
        // A current child missing from the roster would be a child nobody can see or delete. The
        // roster's own mark tells the current child when the preferences lost it.
        const std::string marked = ChildRoster::active(*xdoc_allUserData);
        CurrentActiveChildName =
            std::find(loadable.begin(), loadable.end(), marked) != loadable.end()
                ? marked
                : loadable.front();
        (void)prefs_->setString(kCurrentActiveChild, CurrentActiveChildName);
    }
    currentUser_XML_Name = *ChildFileNames::settingsFile(CurrentActiveChildName);

    DataRead current =
        readDataFile(currentUser_XML_Name, kChildRoot, "the current child's settings file");
    if (current.document) {
        xdoc_currentUser = std::move(current.document);
        VersionViseDeleteSomeFiles();
        if (const auto& load = ProfileLinks::loadChildCategories.get())
            load(CurrentActiveChildName);
        return;
    }
    VersionViseDeleteSomeFiles();
    // A damaged or unreadable file starts again for the same child; a missing one makes the
    // default child current (the first child when the roster has no default child).
    std::string next = CurrentActiveChildName;
    if (!current.present) {
        next = ChildRoster::contains(*xdoc_allUserData, DefaultChildName) ? DefaultChildName
                                                                          : loadable.front();
    }
    if (auto switched = SetCurrentActiveChild(next, false, false); !switched)
        engine::Log::error("MultiUserController: no child could be made current: " +
                           switched.error().message);
}

void MultiUserController::VersionViseDeleteSomeFiles() {
    const int version = prefs_->getInt(kLastVersion, 0);
    if (version != 0 && version != 1) return;
    // The id list and the notice change once per update: a retry would lose the downloads
    // recorded since.
    if (!isUpdateRetry_) {
        const std::string ids = prefs_->getString(kPhotoBundleIds, "1,2,3");
        if (!trimmed(ids).empty()) {
            const auto count = std::count(ids.begin(), ids.end(), ',') + 1;
            // The one-time notice that downloads were reset: 1 shows it, 2 means not needed.
            (void)prefs_->setInt(kResetDownloadNotice, count < 4 ? 2 : 1);
            (void)prefs_->setString(kPhotoBundleIds, kBuiltInPhotoIds);
        }
    }
    // A retry rewrites only the category files that failed before; the others may hold a
    // parent's choices made since.
    const std::vector<std::string> children =
        isUpdateRetry_ ? lines(prefs_->getString(kUpdateRetryCategories)) : loadableChildren();
    std::string failed;
    if (auto categories = XMLParser::ParseXML(kCategoriesTemplate, Location::ApplicationResource)) {
        for (const std::string& name : children) {
            auto file = ChildFileNames::categoriesFile(name);
            // An atomic replace: a failed write keeps the old file instead of leaving none.
            if (file && XMLParser::fileExists(*file, Location::PersistantResource) &&
                !saveDataFile(*categories, *file)) {
                failed += name + "\n";
            }
        }
    }
    if (!isUpdateRetry_) (void)prefs_->setString(kPhotoBundleIds, kBuiltInPhotoIds);
    if (failed.empty()) {
        (void)prefs_->deleteKey(kUpdateRetryCategories);
    } else {
        (void)prefs_->setString(kUpdateRetryCategories, failed);
        updateWritesDone_ = false;
    }
}

void MultiUserController::CheckForUpdateXMLFileOrNot() {
    const int v = prefs_->getInt(kLastVersion, 0);
    GetLastStoreXMLUpdateVersion = v;
    // Keys each schema version added, oldest first; a child gets those its file lacks, so a
    // retry writes only the files that still lack them.
    std::vector<std::pair<const char*, const char*>> keys;
    if (v == 0) keys.emplace_back("isPhoneMode", "0");
    if (v <= 5) keys.emplace_back("isRhymesMode", "0");
    if (v <= 14) {
        keys.emplace_back("isPlayRhymesMode", "0");
        keys.emplace_back("isPlayRhymesModeOnceOpen", "0");
    }
    if (v <= 15) keys.emplace_back("favoriteRhymesList", "");
    if (v <= 16) {
        keys.emplace_back("IsInstrumentLockButtonVisible", "1");
        keys.emplace_back("IsInstrumentLock", "0");
        keys.emplace_back("SelectedInstrumentBtnName", "");
    }
    if (!keys.empty() && !addKeysToEveryChild(keys)) updateWritesDone_ = false;
    if (!isUpdateRetry_) invoke("PatchReviewFlowData", 0.7);
    // A write never creates a key, so a child left without the keys could never get them if the
    // new schema were stored now.
    if (updateWritesDone_) {
        (void)prefs_->setInt(kLastVersion, CurrentVersionForUpdateXML);
        (void)prefs_->deleteKey(kUpdateRetryFrom);
        return;
    }
    (void)prefs_->setInt(kUpdateRetryFrom, v);
    engine::Log::error("MultiUserController: the settings update from schema " + std::to_string(v) +
                       " could not be saved for every child; the missing writes are tried again "
                       "at the next start");
}

bool MultiUserController::addKeysToEveryChild(
    const std::vector<std::pair<const char*, const char*>>& keys) {
    auto addAll = [&](pugi::xml_document& document) {
        // Every key is tried even after one was added. The result says whether the document
        // changed, so a file that already has all the keys is not written again.
        bool added = false;
        for (const auto& [key, value] : keys)
            added |= ChildSettingsFile::addKey(document, key, value);
        return added;
    };
    bool done = true;
    if (xdoc_currentUser) {
        // The document in memory may be a template standing in for a file that was left alone.
        // Keys added to it could not be saved, so the update stays open for a later start.
        if (isKeptAsFound(currentUser_XML_Name)) {
            done = false;  // the stored file was not read, so it was not updated
        } else if (addAll(*xdoc_currentUser) && !SaveCurrentActiveChildDataXML()) {
            done = false;
        }
    }
    for (const std::string& name : loadableChildren()) {
        // The current child was handled above through its document in memory; a second copy read
        // from disk here could be saved over it.
        if (name == CurrentActiveChildName) continue;
        const std::string file = *ChildFileNames::settingsFile(name);
        DataRead read = readDataFile(file, kChildRoot, "a child's settings file");
        std::unique_ptr<pugi::xml_document> document = std::move(read.document);
        // A child whose file is simply missing is skipped without counting as a failure, because
        // loadCurrentChildFile makes the file from the template when that child becomes current.
        if (!document && read.present) {
            if (isKeptAsFound(file)) {
                done = false;
                continue;
            }
            // Reached when the damaged file was set aside. The child starts again from the
            // template, which is then given whichever of the keys it lacks.
            Created created = createFromTemplate(kChildTemplate, file);
            if (!created.status) done = false;
            document = std::move(created.document);
        }
        if (document && addAll(*document) && !saveDataFile(*document, file)) done = false;
    }
    return done;
}

void MultiUserController::PatchReviewFlowData() {
    const int v = GetLastStoreXMLUpdateVersion;
    const ReviewCounts counts = reviewCounts();
    if (!prefs_ || v == 0 || v >= counts.NewReviewFlowIntegratedVersionCode) return;
    const auto& launchLink = ProfileLinks::launchCountForInitalHelp.get();
    const int launch = launchLink ? launchLink() : prefs_->getInt(kLaunchCount, 0);
    const int rated = prefs_->getInt(kRateUsDone, 0);
    const int disliked = prefs_->getInt(kDisLikeCounter, 0);
    if (rated == 0 && disliked == 0) {
        (void)prefs_->setInt(kAutoLaunchStarRating,
                             launch + counts.AutoLaunchStarRatingLaunchCount - 1);
    } else if (disliked > 0) {
        (void)prefs_->setInt(kAutoLaunchStarRating,
                             launch + counts.AutoLaunchStarRatingLaunchCountIncrement_OldUser);
    }
    (void)prefs_->setInt(kRateFlowVersionCode, v);
}

// ---- the current child ----

engine::Status MultiUserController::loadCurrentChildFile() {
    // Ends in one of three states: the file's own document, the template's document, or none when
    // the template is unusable too. For a file kept as found the template serves in memory and the
    // returned status carries the refused save.
    DataRead read =
        readDataFile(currentUser_XML_Name, kChildRoot, "the current child's settings file");
    if (read.document) {
        xdoc_currentUser = std::move(read.document);
        return {};
    }
    Created created = createFromTemplate(kChildTemplate, currentUser_XML_Name);
    xdoc_currentUser = std::move(created.document);
    return created.status;
}

engine::Status MultiUserController::SetCurrentActiveChild(const std::string& childName,
                                                          bool isChildChange,
                                                          bool isChildChangeFail) {
    if (!xdoc_allUserData) return logged("MultiUserController: no roster is loaded");
    auto file = ChildFileNames::settingsFile(childName);
    if (!file) return logged("MultiUserController: cannot switch: " + file.error().message);
    if (!ChildRoster::contains(*xdoc_allUserData, childName)) {
        return logged("MultiUserController: cannot switch to a child who is not in the roster");
    }
    if (!isLoadFirstTime && !isChildChangeFail) onLoadChildData->raise();
    CurrentActiveChildName = childName;
    (void)prefs_->setString(kCurrentActiveChild, childName);
    currentUser_XML_Name = *file;
    if (const auto& load = ProfileLinks::loadChildCategories.get()) load(childName);
    engine::Status status = loadCurrentChildFile();
    if (!isChildChange) return status;
    status = firstFailure(status, ToSetBoolValuesOfUsers(childName));
    onCurrentChildChange->raise();
    call(ProfileLinks::initAudioStatus);
    call(ProfileLinks::initPlayAudioFirstTime);
    onVisibleModeChange->raise();
    return status;
}

int MultiUserController::GetCurrentChildValueInt(const std::string& PrefsName) const {
    // Without a document the answer is 1, while a key the document lacks reads as empty text and
    // so gives 0. A stored " 12 " gives 12 and "12a" gives 0.
    if (!xdoc_currentUser) return 1;
    return ChildSettingsFile::toInt(GetCurrentChildValueString(PrefsName));
}

std::string MultiUserController::GetCurrentChildValueString(const std::string& PrefsName) const {
    if (!xdoc_currentUser) {
        engine::Log::error("MultiUserController: no child file is loaded to read " +
                           engine::logSafe(PrefsName));
        return {};
    }
    auto value = ChildSettingsFile::value(*xdoc_currentUser, PrefsName);
    // An absent key and a key holding empty text both return an empty string; only the log tells
    // them apart.
    if (!value) {
        engine::Log::error("MultiUserController: the child's settings file has no key " +
                           engine::logSafe(PrefsName));
        return {};
    }
    return std::move(*value);
}

engine::Status MultiUserController::SetCurrentChildValue(const std::string& PrefsName,
                                                         const std::string& Value,
                                                         bool isSaveFile) {
    if (!xdoc_currentUser) return logged("MultiUserController: no child file is loaded");
    // An absent key is logged and does not affect the result, so the returned status speaks of the
    // save alone.
    if (!ChildSettingsFile::setValue(*xdoc_currentUser, PrefsName, Value)) {
        engine::Log::error("MultiUserController: the child's settings file has no key " +
                           engine::logSafe(PrefsName) + "; nothing changed");
    }
    // Without saving, the change lives only in xdoc_currentUser until a later save of the same
    // child writes the whole document.
    if (isSaveFile) return SaveCurrentActiveChildDataXML();
    return {};
}

engine::Status MultiUserController::SetCurrentChildModeValue(const std::string& PrefsName,
                                                             const std::string& Value,
                                                             bool isSaveFile) {
    engine::Status status = SetCurrentChildValue(PrefsName, Value, isSaveFile);
    // Raised whatever the status is, because the value in memory may have changed even when the
    // save failed.
    onVisibleModeChange->raise();
    return status;
}

// A value a parent or child changed is kept until it reaches the disk: a write that fails
// (a full disk) is tried again at the next write and at quit.
engine::Status MultiUserController::SaveCurrentActiveChildDataXML() {
    if (!xdoc_currentUser) return logged("MultiUserController: no child file is loaded");
    return keeper_.save(*xdoc_currentUser, currentUser_XML_Name,
                        DataFileKeeper::OnFailure::KeepPending);
}

void MultiUserController::onApplicationQuit() {
    if (!keeper_.hasPending()) return;
    if (keeper_.retryPending()) return;
    engine::Log::error(
        "MultiUserController: a child's settings could not be written before quitting; the "
        "last change is lost");
}

pugi::xml_node MultiUserController::getCurrentChildData(const std::string& NameData) const {
    if (!xdoc_currentUser) return {};
    // Looks directly under the root, not under the element that holds the key values. A missing
    // element gives an empty node, which tests as false. The handle points into xdoc_currentUser
    // and is void once another child's document replaces it.
    return xdoc_currentUser->document_element().child(NameData.c_str());
}

engine::Status MultiUserController::onCurrentChildRemoveData(const std::string& NameData,
                                                             bool isSaveFile) {
    // The element itself stays in place, emptied of attributes and children, so it can still be
    // found afterwards. Each loop asks for the first item again because removing one makes its
    // handle unusable.
    if (pugi::xml_node node = getCurrentChildData(NameData)) {
        while (node.first_attribute()) node.remove_attribute(node.first_attribute());
        while (node.first_child()) node.remove_child(node.first_child());
    }
    engine::Status status = isSaveFile ? SaveCurrentActiveChildDataXML() : engine::Status{};
    onRemoveCurrentChildData->raise(NameData);
    return status;
}

// ---- profiles ----

std::vector<std::string> MultiUserController::LoadCreatedUserDataFromAddUser() const {
    // Includes names the file rules refuse, unlike loadableChildren, so the user count and the
    // checks for a new name take those entries into account as well.
    return xdoc_allUserData ? ChildRoster::names(*xdoc_allUserData) : std::vector<std::string>{};
}

int MultiUserController::CheckUsersCount() const {
    return static_cast<int>(LoadCreatedUserDataFromAddUser().size());
}

bool MultiUserController::IsStudentAddAlready(const std::string& StudentName) const {
    for (const std::string& name : LoadCreatedUserDataFromAddUser()) {
        if (ChildFileNames::isSameChildName(name, StudentName)) return true;
    }
    return false;
}

// The roster is saved before the switch, so that a child the roster could not keep is never
// made current.
engine::Status MultiUserController::addChild(const std::string& name, bool isCurrent) {
    // Callers must have made sure that the roster is loaded and the name is allowed. An
    // xml_document cannot be copied by assignment, hence the reset into an empty one.
    pugi::xml_document before;
    before.reset(*xdoc_allUserData);
    ChildRoster::append(*xdoc_allUserData, name, isCurrent);
    if (auto saved = saveRosterOrRestore(before); !saved) return saved;
    // A child who is not made current gets no settings file here; it is made from the template at
    // the first switch to that child.
    return isCurrent ? SetCurrentActiveChild(name, true, false) : engine::Status{};
}

engine::Status MultiUserController::OnAddNewUser(const std::string& StudentName,
                                                 bool IsCurrentActive) {
    if (!xdoc_allUserData) return logged("MultiUserController: no roster is loaded");
    if (auto allowed = ChildFileNames::checkNewName(StudentName, LoadCreatedUserDataFromAddUser());
        !allowed) {
        return logged("MultiUserController: cannot add: " + allowed.error().message);
    }
    return addChild(StudentName, IsCurrentActive);
}

engine::Status MultiUserController::OnEditUserDetails(const std::string& newXmlName,
                                                      const std::string& oldXmlName) {
    if (!xdoc_allUserData) return logged("MultiUserController: no roster is loaded");
    if (newXmlName == oldXmlName) return {};
    if (!ChildRoster::contains(*xdoc_allUserData, oldXmlName)) {
        return logged("MultiUserController: cannot rename a child who is not in the roster");
    }
    if (auto allowed = ChildFileNames::checkNewName(newXmlName, LoadCreatedUserDataFromAddUser());
        !allowed) {
        return logged("MultiUserController: cannot rename: " + allowed.error().message);
    }
    const std::string newFile = *ChildFileNames::settingsFile(newXmlName);
    // A name from an older roster that the name rules refuse has no file to carry along.
    auto oldFile = ChildFileNames::settingsFile(oldXmlName);

    // 1. The settings under the new name, so that a failure later leaves the old file intact.
    bool wroteNewFile = false;
    if (oldFile) {
        if (auto settings =
                readDataFile(*oldFile, kChildRoot, "a child's settings file").document) {
            if (auto saved = saveDataFile(*settings, newFile); !saved) return saved;
            wroteNewFile = true;
        } else if (isKeptAsFound(*oldFile)) {
            // Renaming would delete the only copy of settings that may read again later.
            return logged(
                "MultiUserController: cannot rename: the child's settings file is kept as it was "
                "found during this run");
        }
    }
    // 2. The roster.
    pugi::xml_document before;
    before.reset(*xdoc_allUserData);
    ChildRoster::rename(*xdoc_allUserData, oldXmlName, newXmlName);
    if (auto saved = saveRosterOrRestore(before); !saved) {
        // The half-done rename leaves no second copy of the child behind when it can be helped.
        if (wroteNewFile)
            if (auto removed = XMLParser::deleteFile(newFile, Location::PersistantResource);
                !removed)
                engine::Log::error("MultiUserController: the renamed copy stays behind: " +
                                   removed.error().message);
        return saved;
    }
    // 3. The old file goes; the category file moves with the child.
    engine::Status status;
    if (oldFile) {
        status = XMLParser::deleteFile(*oldFile, Location::PersistantResource);
        const std::string oldCategories = *ChildFileNames::categoriesFile(oldXmlName);
        if (XMLParser::fileExists(oldCategories, Location::PersistantResource)) {
            status = firstFailure(
                status,
                XMLParser::moveFile(oldCategories, *ChildFileNames::categoriesFile(newXmlName)));
        }
    }
    // 4.
    if (CurrentActiveChildName == oldXmlName) {
        status = firstFailure(status, SetCurrentActiveChild(newXmlName, true, false));
    }
    onCurrentChildChange->raise();
    return status;
}

engine::Status MultiUserController::OnDeleteXml(const std::string& StudentName) {
    if (!xdoc_allUserData) return logged("MultiUserController: no roster is loaded");
    if (!ChildRoster::contains(*xdoc_allUserData, StudentName)) {
        return logged("MultiUserController: cannot delete a child who is not in the roster");
    }
    // Only children who can be loaded count as remaining. If the sole other entry has a name the
    // file rules refuse, the deletion is turned down, because nobody could be made current
    // afterwards.
    std::vector<std::string> others = loadableChildren();
    std::erase(others, StudentName);
    if (others.empty()) return logged("MultiUserController: the last child cannot be deleted");

    // The roster first: a failed save keeps the child with all of its files.
    pugi::xml_document before;
    before.reset(*xdoc_allUserData);
    ChildRoster::remove(*xdoc_allUserData, StudentName);
    if (auto saved = saveRosterOrRestore(before); !saved) return saved;

    engine::Status status;
    // A name the file rules refuse has no files, so removing its roster entry is all there is to
    // do.
    if (auto file = ChildFileNames::settingsFile(StudentName)) {
        status = XMLParser::deleteFile(*file, Location::PersistantResource);
        // The category file is deleted even when deleting the settings file failed; the first of
        // the two failures is the one returned.
        status =
            firstFailure(status, XMLParser::deleteFile(*ChildFileNames::categoriesFile(StudentName),
                                                       Location::PersistantResource));
    }
    if (CurrentActiveChildName == StudentName) {
        // The list cannot be empty here, because at least one other loadable child was required
        // before the removal.
        status =
            firstFailure(status, SetCurrentActiveChild(loadableChildren().front(), true, false));
    }
    onCurrentChildChange->raise();
    return status;
}

engine::Status MultiUserController::ToSetBoolValuesOfUsers(const std::string& StudentName) {
    if (!xdoc_allUserData) return logged("MultiUserController: no roster is loaded");
    // The mark goes to CurrentActiveChildName, so SetCurrentActiveChild has to assign the new name
    // before it calls this.
    ChildRoster::setActive(*xdoc_allUserData, CurrentActiveChildName);
    return saveRoster();
}

void MultiUserController::onMoreAppOptionClicked() {
    onMoreAppData->raise();
}

// Writes the roster alone; values changed in the current child's document are saved by
// SaveCurrentActiveChildDataXML.
engine::Status MultiUserController::SaveAllChildDataXML() {
    return saveRoster();
}

engine::Status MultiUserController::RemoveChildFromAllUserData(const std::string& childName) {
    return saveRoster();
}
