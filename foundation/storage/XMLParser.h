#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

// The XML file store: shipped templates by resource path, and data files in the app's data
// folder, each one line of Base64 over the AES cipher text of the document (DataEncryptor).
// Holds no state: every read reads the whole file and every write replaces it atomically. The
// engine's Resources and Files services of the running engine are used.
class XMLParser {
  public:
    enum class FileLocation {
        ApplicationResource = 1,  // a shipped text resource, by resource path without extension
        PersistantResource = 2,   // a file in the data folder, by file name
    };
    // Sub-folders of the data folder; only None (the data folder itself) is in use.
    enum class PersistantDirectory {
        CommonLevels = 0,
        SpecialLevels = 1,
        Episodelevels = 2,
        None = 3
    };
    static constexpr const char* kNoDirectory = "None";
    static const char* nameOf(PersistantDirectory directory);

    // The document, or none when the file or resource is missing or cannot be read, decrypted or
    // parsed (each failure logged). A missing data file is not an error and logs nothing.
    static std::unique_ptr<pugi::xml_document> ParseXML(
        const std::string& path, FileLocation location, bool isEncrypted = false,
        const std::string& directoryName = kNoDirectory);
    // Writes the document (indented, no declaration) to the data file, encrypted when asked. A
    // failed encryption or write is logged and returned; the old file then stays as it was.
    static engine::Status SaveXML(const pugi::xml_document& xDoc, const std::string& fileName,
                                  bool doEncrypt);
    // A resource is assumed present without looking; a data file is looked up.
    static bool fileExists(const std::string& path, FileLocation location);
    // Deletes a data file when it exists; other locations do nothing.
    static engine::Status deleteFile(const std::string& path, FileLocation location);

    // The sub-folder forms: the folder is named by GetEncryptedString(directoryName).
    static bool FileExistsInDirectory(const std::string& fileName, const std::string& directoryName,
                                      bool doEncrypt);
    static engine::Status SaveXMLToPath(const pugi::xml_document& xDoc, const std::string& fileName,
                                        const std::string& directoryName, bool doEncrypt);

    // Renames a data file, replacing `to` (moving a child's files, setting a broken one aside).
    static engine::Status moveFile(const std::string& from, const std::string& to);
    // The read path on a file's text: decrypted when asked, then parsed. `sourceName` names the
    // text in the log.
    static engine::Result<std::unique_ptr<pugi::xml_document>> readDataText(
        std::string_view text, bool isEncrypted, std::string_view sourceName);

  private:
    static std::unique_ptr<pugi::xml_document> parseDataFile(const std::string& relPath,
                                                             bool isEncrypted);
    static engine::Status writeDataFile(const pugi::xml_document& xDoc, const std::string& relPath,
                                        bool doEncrypt);
};
