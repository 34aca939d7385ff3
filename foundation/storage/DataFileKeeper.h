#pragma once

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/ClassWide.h"
#include "engine/core/Result.h"

// The bad-file rules that every owner of data files (the child profiles, the picture catalogue)
// follows, so that no damaged, unreadable or unwritable file loses a child's data:
// - a damaged file (XMLParser::readDataFile: does not decrypt, not XML, too deep, another root,
//   too large, no regular file) is set aside with XMLParser::setAside, never over an earlier copy;
// - a file the system cannot read, or a damaged one that cannot be set aside, is kept as it was
//   found: it is never written during the run, and the owner runs on its template in memory;
// - when the configured key decrypts no data file of the home, that is a configuration error,
//   not damage: it is reported once, nothing is set aside and no data file is written;
// - a write that fails is kept pending with the document as it was meant to be saved, and tried
//   again before the next write and at quit.
class DataFileKeeper {
  public:
    struct Read {
        std::unique_ptr<pugi::xml_document> document;
        // The file was there but gave no document: it is set aside now, or kept as found.
        bool present = false;
        // Damaged and still in place (a read that leaves the setting aside to the caller).
        bool damaged = false;
    };

    // `owner` starts every log line ("MultiUserController").
    explicit DataFileKeeper(std::string owner) : owner_(std::move(owner)) {}

    // Whether the configured key decrypts none of the home's encrypted data files (found once
    // per run). Data files written with another key, or a key that cannot decrypt at all.
    static bool keyReadsNoFile();

    // `what` names the file in the log ("the roster"); the child's name never appears. A file
    // with a pending write reads as that write's document.
    // With `setAsideLater` a damaged file stays where it is (`damaged`) until the caller has
    // written what replaces it and calls setAside.
    Read read(const std::string& fileName, std::string_view root, std::string_view what,
              bool setAsideLater = false);
    // Sets a damaged file aside, or keeps it as found when it cannot be moved. True when moved.
    bool setAside(const std::string& fileName, std::string_view what);
    bool isKeptAsFound(const std::string& fileName) const;
    // What a failed write leaves behind.
    enum class OnFailure {
        Report,      // returned; the caller undoes its change (the roster's entries)
        KeepPending  // kept with the document and reported as saved (logged): the next write
                     // or the quit tries it again (a child's values, the catalogue)
    };
    // Refuses a file kept as found. Tries the pending writes first.
    engine::Status save(const pugi::xml_document& document, const std::string& fileName,
                        OnFailure onFailure = OnFailure::Report);
    // Tries every pending write again; the first failure is returned and stays pending.
    engine::Status retryPending();
    bool hasPending() const { return !pending_.empty(); }
    // A file that is deleted or moved away drops its pending write.
    void forget(const std::string& fileName) { pending_.erase(fileName); }

  private:
    void keep(const std::string& fileName, std::string_view what, std::string_view why);

    std::string owner_;
    std::set<std::string> keptAsFound_;
    std::map<std::string, std::unique_ptr<pugi::xml_document>> pending_;
    static inline engine::ClassWide<int> keyState_{0};  // 0 not checked, 1 reads, 2 reads none
};
