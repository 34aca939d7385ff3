/*
 * Stands between an owner of data files and XMLParser, and decides after a bad read or a failed
 * write whether a file is moved, left alone or queued in memory. Reading marks the files that must
 * not be touched and saving obeys those marks, so a file should be read before it is saved. Marks
 * and queued documents belong to one keeper, while the verdict on the key is shared by all
 * keepers. Queued documents live only in memory and are lost unless a later save or retryPending
 * writes them.
 */
#include "foundation/storage/DataFileKeeper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Xml.h"
#include "foundation/storage/DataEncryptor.h"
#include "foundation/storage/XMLParser.h"

namespace {

// Without the size test, a name shorter than the suffix would make the subtraction wrap round to a
// huge position and substr throw. For "a.xml" and ".xml" the comparison starts at 5 - 4 = 1.
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Reported once per run, whichever owner meets it first.
engine::ClassWide<bool> keyErrorReported{false};

}  // namespace

bool DataFileKeeper::keyReadsNoFile() {
    if (keyState_ != 0) return keyState_ == 2;
    // Set before the work, so the early return without a Files service also settles the answer as
    // false for the rest of the run.
    keyState_ = 1;
    engine::Files* files =
        engine::hasCurrentEngine() ? engine::currentEngine().service<engine::Files>() : nullptr;
    if (!files) return false;
    if (!DataEncryptor::checkKey()) {
        keyState_ = 2;
        return true;
    }
    int decrypting = 0;
    int failing = 0;
    for (const std::string& name : files->fileNames(engine::Folder::Data)) {
        // The preferences are plain XML of their own; set-aside copies end in ".corrupt".
        if (!endsWith(name, ".xml") || name == engine::Preferences::kFileName ||
            engine::Files::isTemporaryName(name)) {
            continue;
        }
        engine::FileRead read = files->readChecked(
            engine::Folder::Data, name, engine::kMaxDataFileBytes, XMLParser::logName(name));
        // A file the system could not read says nothing about the key, so it counts on neither
        // side.
        if (!read.ok()) continue;
        // Plain XML text reads as it is, so it counts as readable with any key.
        if (!engine::base64Decode(read.bytes) || DataEncryptor::Decrypt(read.bytes)) {
            ++decrypting;
        } else {
            ++failing;
        }
    }
    // One readable file clears the key: 3 failing and 0 decrypting give state 2, but 3 failing and
    // 1 decrypting leave 1. An empty folder has no failures, so a first run may write.
    if (failing > 0 && decrypting == 0) keyState_ = 2;
    return keyState_ == 2;
}

DataFileKeeper::Read DataFileKeeper::read(const std::string& fileName, std::string_view root,
                                          std::string_view what, bool setAsideLater) {
    Read out;
    if (isKeptAsFound(fileName)) {  // reported when it was found
        out.present = true;
        return out;
    }
    if (auto pending = pending_.find(fileName); pending != pending_.end()) {
        out.document = std::make_unique<pugi::xml_document>();
        // reset copies the whole tree, so the caller can edit its document without changing the
        // one waiting to be written.
        out.document->reset(*pending->second);
        return out;
    }
    XMLParser::DataFile file = XMLParser::readDataFile(fileName, root);
    switch (file.state) {
        case XMLParser::DataFileState::Read:
            out.document = std::move(file.document);
            return out;
        case XMLParser::DataFileState::Missing:
            return out;
        case XMLParser::DataFileState::Unreadable:
            // Not damage: the file may be fine once the system reads it again.
            out.present = true;
            keep(fileName, what, "could not be read");
            return out;
        case XMLParser::DataFileState::Broken:
            break;
    }
    out.present = true;
    // Asked before anything is moved, because with a wrong key intact files fail to decrypt and
    // look broken too.
    if (keyReadsNoFile()) {
        // The files are most likely fine and the key is wrong: nothing is moved or rewritten.
        keptAsFound_.insert(fileName);
        if (!keyErrorReported) {
            keyErrorReported = true;
            engine::Log::error(
                owner_ + ": no data file decrypts with the configured " +
                DataEncryptor::kKeySetting +
                "; the app runs on defaults and sets aside or writes no data file during this "
                "run");
        }
        return out;
    }
    if (setAsideLater) {
        out.damaged = true;
        return out;
    }
    setAside(fileName, what);
    return out;
}

bool DataFileKeeper::setAside(const std::string& fileName, std::string_view what) {
    // Kept for a look later instead of being overwritten by the template; an earlier copy is
    // never replaced.
    if (auto aside = XMLParser::setAside(fileName)) {
        engine::Log::error(owner_ + ": " + std::string(what) + " is damaged; it is kept as " +
                           XMLParser::logName(*aside) + " and made again");
        return true;
    }
    keep(fileName, what, "is damaged and could not be set aside");
    return false;
}

void DataFileKeeper::keep(const std::string& fileName, std::string_view what,
                          std::string_view why) {
    keptAsFound_.insert(fileName);
    engine::Log::error(owner_ + ": " + std::string(what) + " " + std::string(why) +
                       "; it is left as it is and not written during this run");
}

bool DataFileKeeper::isKeptAsFound(const std::string& fileName) const {
    return keptAsFound_.count(fileName) != 0;
}

engine::Status DataFileKeeper::save(const pugi::xml_document& document, const std::string& fileName,
                                    OnFailure onFailure) {
    // Refused whatever onFailure says, and nothing is queued, since a later retry would overwrite
    // the very file being preserved.
    if (isKeptAsFound(fileName) || keyReadsNoFile()) {
        return engine::Error{owner_ + ": " + XMLParser::logName(fileName) +
                             " is kept as it was found and not written during this run"};
    }
    (void)retryPending();      // a failure stays pending and was logged
    pending_.erase(fileName);  // this write supersedes an older one
    // The retry above may just have written an older document under this name; this write comes
    // after it, so the newest one wins.
    engine::Status saved = XMLParser::SaveXML(document, fileName, true);
    if (saved || onFailure == OnFailure::Report) return saved;
    // A copy, because the caller's document may change or be destroyed before the retry.
    auto copy = std::make_unique<pugi::xml_document>();
    copy->reset(document);
    pending_[fileName] = std::move(copy);
    engine::Log::error(owner_ + ": " + XMLParser::logName(fileName) +
                       " is kept to be written again at the next save or at quit");
    return {};
}

engine::Status DataFileKeeper::retryPending() {
    engine::Status first;
    for (auto it = pending_.begin(); it != pending_.end();) {
        engine::Status saved = XMLParser::SaveXML(*it->second, it->first, true);
        if (saved) {
            engine::Log::info(owner_ + ": " + XMLParser::logName(it->first) +
                              " is written now, after an earlier failure");
            it = pending_.erase(it);
            continue;
        }
        // The status starts as success and takes only the first failure. If A fails, B is written
        // and C fails, A's error is returned while A and C stay queued.
        if (first) first = saved;
        ++it;
    }
    return first;
}
