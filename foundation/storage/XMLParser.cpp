/*
 * Turns XML documents into stored text and back, through the services of the running engine. Data
 * file reads meet in readDataText, which decrypts, parses and then checks the document; writes
 * meet in writeDataFile, which serialises, encrypts when asked and hands the text to Files in one
 * call. readDataFile keeps the reason for a failed read, while ParseXML reduces every failure to a
 * null pointer. No state is kept between calls, but an engine must be running with its Files
 * service set and, for encrypted data, its key setting.
 */
#include "foundation/storage/XMLParser.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/Xml.h"
#include "foundation/storage/DataEncryptor.h"

namespace {

// The returned pointer is borrowed from the engine, so callers must not delete it. A missing
// engine and a missing service both give null and are logged here, so callers test for null
// without logging again.
template <class T>
T* service(const char* what) {
    T* found = engine::hasCurrentEngine() ? engine::currentEngine().service<T>() : nullptr;
    if (!found) engine::Log::error(std::string("XMLParser: no ") + what + " service");
    return found;
}

engine::Files* files() {
    return service<engine::Files>("file");
}

constexpr std::string_view kRosterFile = "UserData.xml";
constexpr std::string_view kCategoriesEnding = "_Categaries.xml";
constexpr std::string_view kCorruptEnding = ".corrupt";

// The size test must come first: with a shorter text the unsigned subtraction would wrap round and
// substr would throw.
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The ".corrupt" or ".corrupt.N" ending of a set-aside copy, or empty.
std::string_view corruptEnding(std::string_view name) {
    // The last match counts, and what follows it must be nothing or a dot with digits.
    // "a.xml.corrupt.12" leaves ".12" and gives ".corrupt.12"; "a.xml.corrupt.bak" leaves ".bak",
    // fails at 'b' and gives an empty ending.
    const auto at = name.rfind(kCorruptEnding);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = name.substr(at + kCorruptEnding.size());
    if (!rest.empty()) {
        if (rest.size() < 2 || rest.front() != '.') return {};
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9') return {};
        }
    }
    // This is a view into the caller's text, valid only as long as that text lives.
    return name.substr(at);
}

}  // namespace

// Splits off a set-aside ending, classifies the rest and puts the ending back. "Child
// 1_Categaries.xml.corrupt.2" becomes "<child>_Categaries.xml.corrupt.2". A new kind of file name
// needs its own branch here, or it is logged only as "a data file".
std::string XMLParser::logName(std::string_view fileName) {
    const std::string_view ending = corruptEnding(fileName);
    const std::string_view file = fileName.substr(0, fileName.size() - ending.size());
    std::string kind;
    if (file == kRosterFile) {
        kind = std::string(kRosterFile);
    } else if (file.find('/') != std::string_view::npos) {
        // Returns at once, so neither the folder, the file nor a set-aside ending shows in the
        // log.
        return "a data file in a sub-folder";
    } else if (endsWith(file, kCategoriesEnding)) {
        // Must be tested before plain ".xml", which these names end with too.
        kind = "<child>" + std::string(kCategoriesEnding);
    } else if (endsWith(file, ".xml")) {
        kind = "<child>.xml";
    } else {
        return "a data file";
    }
    return kind + std::string(ending);
}

const char* XMLParser::nameOf(PersistantDirectory directory) {
    switch (directory) {
        case PersistantDirectory::CommonLevels:
            return "CommonLevels";
        case PersistantDirectory::SpecialLevels:
            return "SpecialLevels";
        case PersistantDirectory::Episodelevels:
            return "Episodelevels";
        case PersistantDirectory::None:
            break;
    }
    // None and a value outside the enum both end here; ParseXML takes this name to mean the data
    // folder itself.
    return kNoDirectory;
}

engine::Result<std::unique_ptr<pugi::xml_document>> XMLParser::readDataText(
    std::string_view text, bool isEncrypted, std::string_view sourceName,
    std::string_view expectedRoot) {
    std::string plain(text);
    if (isEncrypted) {
        auto decrypted = DataEncryptor::Decrypt(text);
        if (!decrypted) return decrypted.error();
        // From here on the work is on the decrypted text, which is also what the error positions
        // below refer to.
        plain = std::move(*decrypted);
    }
    auto document = engine::parseXml(plain, sourceName);
    if (!document) return document.error();
    if (engine::xmlDeeperThan(**document, engine::kMaxDataFileDepth)) {
        return engine::xmlError(
            plain, sourceName, 0,
            "nested deeper than " + std::to_string(engine::kMaxDataFileDepth) + " levels");
    }
    // The name is compared by content and case. A document without a root element has an empty
    // name in pugixml, so it fails here whenever a root is expected.
    if (!expectedRoot.empty() && (*document)->document_element().name() != expectedRoot) {
        return engine::xmlError(plain, sourceName, (*document)->document_element().offset_debug(),
                                "the root element is not <" + std::string(expectedRoot) + ">");
    }
    return document;
}

XMLParser::DataFile XMLParser::readDataFile(const std::string& fileName,
                                            std::string_view expectedRoot) {
    DataFile out;
    engine::Files* store = files();
    if (!store) {
        // Without the service nothing is known about the file. Reporting Missing would make a
        // stored file look as if it had never been written.
        out.state = DataFileState::Unreadable;
        return out;
    }
    const std::string name = logName(fileName);
    engine::FileRead read =
        store->readChecked(engine::Folder::Data, fileName, engine::kMaxDataFileBytes, name);
    switch (read.failure) {
        case engine::ReadFailure::None:
            break;
        case engine::ReadFailure::Missing:
            // The state is still the default, Missing, with no document.
            return out;
        case engine::ReadFailure::Unreadable:
            out.state = DataFileState::Unreadable;
            return out;
        // Trying again cannot help with these two, so they count as Broken, like a file whose
        // content fails below.
        case engine::ReadFailure::NotRegular:
        case engine::ReadFailure::TooLarge:
            out.state = DataFileState::Broken;
            return out;
    }
    // A failure was logged where it happened (the cipher, or the parser with the file's kind).
    auto document = readDataText(read.bytes, true, name, expectedRoot);
    if (!document) {
        out.state = DataFileState::Broken;
        return out;
    }
    out.state = DataFileState::Read;
    out.document = std::move(*document);
    return out;
}

engine::Result<std::string> XMLParser::setAside(const std::string& fileName) {
    engine::Files* store = files();
    if (!store) return engine::Error{"XMLParser: no file service"};
    // Passes the same ending that corruptEnding looks for, so that logName still recognises the
    // copies. The two must change together.
    return store->setAside(engine::Folder::Data, fileName, kCorruptEnding, logName(fileName));
}

std::vector<std::string> XMLParser::dataFileNames() {
    engine::Files* store = files();
    // An empty list can mean an empty folder or no file service; only the log tells them apart.
    return store ? store->fileNames(engine::Folder::Data) : std::vector<std::string>{};
}

std::unique_ptr<pugi::xml_document> XMLParser::parseDataFile(const std::string& relPath,
                                                             bool isEncrypted) {
    engine::Files* store = files();
    if (!store) return nullptr;
    const std::string name = logName(relPath);
    engine::FileRead read =
        store->readChecked(engine::Folder::Data, relPath, engine::kMaxDataFileBytes, name);
    if (!read.ok()) return nullptr;
    // No root name is passed, so a document with any root element is accepted, unlike in
    // readDataFile.
    auto document = readDataText(read.bytes, isEncrypted, name);
    if (!document) return nullptr;
    // The move is needed because a unique_ptr cannot be copied; the caller becomes the document's
    // owner.
    return std::move(*document);
}

std::unique_ptr<pugi::xml_document> XMLParser::ParseXML(const std::string& path,
                                                        FileLocation location, bool isEncrypted,
                                                        const std::string& directoryName) {
    switch (location) {
        case FileLocation::PersistantResource: {
            if (directoryName == kNoDirectory) return parseDataFile(path, isEncrypted);
            // Equal names encrypt to equal text, so this finds the folder that SaveXMLToPath made
            // for the same directoryName.
            auto folder = DataEncryptor::GetEncryptedString(directoryName);
            if (!folder) return nullptr;
            engine::Files* store = files();
            if (!store || !store->exists(engine::Folder::Data, *folder)) return nullptr;
            return parseDataFile(*folder + "/" + path, isEncrypted);
        }
        // isEncrypted and directoryName play no part here: the resource is parsed as it stands,
        // without the depth check of data files.
        case FileLocation::ApplicationResource: {
            auto* resources = service<engine::Resources>("resource");
            if (!resources) return nullptr;
            auto text = resources->text(path);
            if (!text) return nullptr;
            auto document = engine::parseXml(**text, path);
            if (!document) return nullptr;
            return std::move(*document);
        }
    }
    return nullptr;
}

engine::Status XMLParser::writeDataFile(const pugi::xml_document& xDoc, const std::string& relPath,
                                        bool doEncrypt) {
    engine::Files* store = files();
    if (!store) return engine::Error{"XMLParser: no file service"};
    std::string text = engine::xmlToString(xDoc, false);
    if (doEncrypt) {
        // Encryption comes before the only write, so a failure here leaves the stored file
        // untouched. The error names the file by its kind, which keeps the child's name out of the
        // message.
        auto encrypted = DataEncryptor::Encrypt(text);
        // Logged where it failed; nothing is written in clear instead.
        if (!encrypted) {
            return engine::Error{"XMLParser: " + logName(relPath) +
                                 " was not written: " + encrypted.error().message};
        }
        text = std::move(*encrypted);
    }
    return store->write(engine::Folder::Data, relPath, text, logName(relPath));
}

engine::Status XMLParser::SaveXML(const pugi::xml_document& xDoc, const std::string& fileName,
                                  bool doEncrypt) {
    return writeDataFile(xDoc, fileName, doEncrypt);
}

engine::Status XMLParser::SaveXMLToPath(const pugi::xml_document& xDoc, const std::string& fileName,
                                        const std::string& directoryName, bool doEncrypt) {
    // The folder's name is encrypted whatever doEncrypt says; Files makes the folder.
    auto folder = DataEncryptor::GetEncryptedString(directoryName);
    // Without an encrypted folder name there is no path to write to, so nothing is written.
    if (!folder) return folder.error();
    return writeDataFile(xDoc, *folder + "/" + fileName, doEncrypt);
}

bool XMLParser::fileExists(const std::string& path, FileLocation location) {
    if (location == FileLocation::ApplicationResource) return true;
    engine::Files* store = files();
    // A missing file service reads as "not there".
    return store && store->exists(engine::Folder::Data, path);
}

bool XMLParser::FileExistsInDirectory(const std::string& fileName, const std::string& directoryName,
                                      bool doEncrypt) {
    // Here doEncrypt concerns the folder's name, not the file's content. SaveXMLToPath encrypts
    // that name in every case, so its files are looked up with doEncrypt set.
    std::string folder = directoryName;
    if (doEncrypt) {
        auto encrypted = DataEncryptor::GetEncryptedString(directoryName);
        if (!encrypted) return false;
        folder = std::move(*encrypted);
    }
    engine::Files* store = files();
    return store && store->exists(engine::Folder::Data, folder) &&
           store->exists(engine::Folder::Data, folder + "/" + fileName);
}

engine::Status XMLParser::deleteFile(const std::string& path, FileLocation location) {
    if (location != FileLocation::PersistantResource) return {};
    engine::Files* store = files();
    if (!store) return engine::Error{"XMLParser: no file service"};
    // A file that is already gone counts as success, so deleting twice is no error.
    if (!store->exists(engine::Folder::Data, path)) return {};
    return store->remove(engine::Folder::Data, path, logName(path));
}

engine::Status XMLParser::moveFile(const std::string& from, const std::string& to) {
    engine::Files* store = files();
    if (!store) return engine::Error{"XMLParser: no file service"};
    // The log gets the kind of the source name only.
    return store->move(engine::Folder::Data, from, to, logName(from));
}
