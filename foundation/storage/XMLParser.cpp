#include "foundation/storage/XMLParser.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/Xml.h"
#include "foundation/storage/DataEncryptor.h"

namespace {

template <class T>
T* service(const char* what) {
    T* found = engine::hasCurrentEngine() ? engine::currentEngine().service<T>() : nullptr;
    if (!found) engine::Log::error(std::string("XMLParser: no ") + what + " service");
    return found;
}

engine::Files* files() {
    return service<engine::Files>("file");
}

}  // namespace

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
    return kNoDirectory;
}

engine::Result<std::unique_ptr<pugi::xml_document>> XMLParser::readDataText(
    std::string_view text, bool isEncrypted, std::string_view sourceName) {
    std::string plain(text);
    if (isEncrypted) {
        auto decrypted = DataEncryptor::Decrypt(text);
        if (!decrypted) return decrypted.error();
        plain = std::move(*decrypted);
    }
    return engine::parseXml(plain, sourceName);
}

std::unique_ptr<pugi::xml_document> XMLParser::parseDataFile(const std::string& relPath,
                                                             bool isEncrypted) {
    engine::Files* store = files();
    if (!store || !store->exists(engine::Folder::Data, relPath)) return nullptr;
    auto bytes = store->read(engine::Folder::Data, relPath);
    if (!bytes) return nullptr;
    // A failure was logged where it happened (the cipher, or the parser with the file's name).
    auto document = readDataText(*bytes, isEncrypted, relPath);
    if (!document) return nullptr;
    return std::move(*document);
}

std::unique_ptr<pugi::xml_document> XMLParser::ParseXML(const std::string& path,
                                                        FileLocation location, bool isEncrypted,
                                                        const std::string& directoryName) {
    switch (location) {
        case FileLocation::PersistantResource: {
            if (directoryName == kNoDirectory) return parseDataFile(path, isEncrypted);
            auto folder = DataEncryptor::GetEncryptedString(directoryName);
            if (!folder) return nullptr;
            engine::Files* store = files();
            if (!store || !store->exists(engine::Folder::Data, *folder)) return nullptr;
            return parseDataFile(*folder + "/" + path, isEncrypted);
        }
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
        auto encrypted = DataEncryptor::Encrypt(text);
        // Logged where it failed; nothing is written in clear instead.
        if (!encrypted) {
            return engine::Error{"XMLParser: " + relPath +
                                 " was not written: " + encrypted.error().message};
        }
        text = std::move(*encrypted);
    }
    return store->write(engine::Folder::Data, relPath, text);
}

engine::Status XMLParser::SaveXML(const pugi::xml_document& xDoc, const std::string& fileName,
                                  bool doEncrypt) {
    return writeDataFile(xDoc, fileName, doEncrypt);
}

engine::Status XMLParser::SaveXMLToPath(const pugi::xml_document& xDoc, const std::string& fileName,
                                        const std::string& directoryName, bool doEncrypt) {
    // The folder's name is encrypted whatever doEncrypt says; Files makes the folder.
    auto folder = DataEncryptor::GetEncryptedString(directoryName);
    if (!folder) return folder.error();
    return writeDataFile(xDoc, *folder + "/" + fileName, doEncrypt);
}

bool XMLParser::fileExists(const std::string& path, FileLocation location) {
    if (location == FileLocation::ApplicationResource) return true;
    engine::Files* store = files();
    return store && store->exists(engine::Folder::Data, path);
}

bool XMLParser::FileExistsInDirectory(const std::string& fileName, const std::string& directoryName,
                                      bool doEncrypt) {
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
    if (!store->exists(engine::Folder::Data, path)) return {};
    return store->remove(engine::Folder::Data, path);
}

engine::Status XMLParser::moveFile(const std::string& from, const std::string& to) {
    engine::Files* store = files();
    if (!store) return engine::Error{"XMLParser: no file service"};
    return store->move(engine::Folder::Data, from, to);
}
