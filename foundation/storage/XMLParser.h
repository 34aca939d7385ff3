#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

// The XML file store: shipped templates by resource path, and data files in the app's data
// folder, each one line of Base64 over the AES cipher text of the document (DataEncryptor).
// Holds no state: every read reads the whole file and every write replaces it atomically. The
// engine's Resources and Files services of the running engine are used.
//
// A data file is read only when it is a regular file of at most 4 MB whose document is at most
// 32 levels deep (and, where the caller names one, has the expected root element). Data files
// are mostly named after a child, so the log names a data file by its kind ("<child>.xml",
// "<child>_Categaries.xml"), never by the child's name.
class XMLParser {
  public:
    // How a checked read of a data file ended.
    enum class DataFileState {
        Read,        // the document is there
        Missing,     // there is no such file; not an error
        Broken,      // the file can never be read as it is: not a regular file, too large, does
                     // not decrypt, not XML, nested too deep or another root element
        Unreadable,  // the system failed the read (permission, I/O); the file may be fine
    };
    struct DataFile {
        DataFileState state = DataFileState::Missing;
        std::unique_ptr<pugi::xml_document> document;  // when Read
    };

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

    // Renames a data file, replacing `to` (moving a child's files).
    static engine::Status moveFile(const std::string& from, const std::string& to);
    // Reads and decrypts a data file and checks its document against the limits and, when
    // `expectedRoot` is not empty, its root element's name. Every failure but Missing is logged.
    static DataFile readDataFile(const std::string& fileName, std::string_view expectedRoot);
    // Moves a broken data file out of the way as "<file>.corrupt", or "<file>.corrupt.1", … when
    // earlier copies exist: an earlier copy is never replaced. Returns the copy's name; on
    // failure the file stays where it was.
    static engine::Result<std::string> setAside(const std::string& fileName);
    // The names of the files in the data folder, sorted.
    static std::vector<std::string> dataFileNames();
    // The read path on a file's text: decrypted when asked, parsed, and checked against the depth
    // limit and, when `expectedRoot` is not empty, the root element's name. `sourceName` names
    // the text in the log.
    static engine::Result<std::unique_ptr<pugi::xml_document>> readDataText(
        std::string_view text, bool isEncrypted, std::string_view sourceName,
        std::string_view expectedRoot = {});
    // A data file's name as the log gives it: the roster's own name, else the name's kind with
    // the child's part replaced by "<child>".
    static std::string logName(std::string_view fileName);

  private:
    static std::unique_ptr<pugi::xml_document> parseDataFile(const std::string& relPath,
                                                             bool isEncrypted);
    static engine::Status writeDataFile(const pugi::xml_document& xDoc, const std::string& relPath,
                                        bool doEncrypt);
};
