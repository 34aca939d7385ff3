#pragma once

#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "foundation/profiles/ProfileLinks.h"
#include "foundation/screens/Singleton.h"
#include "foundation/storage/DataFileKeeper.h"

namespace engine {
class Preferences;
}

// The child profiles: the roster "UserData.xml", the current child's settings file
// ("<name>.xml"), switching, adding, renaming and deleting children, the per-child values that
// every screen reads and writes by key, and the settings-schema migration to version 17. Both
// files are kept encrypted through XMLParser and written whole at every change. At start it also
// sets the device facts (video support, whether the rating flow is enabled).
//
// Bad files never stop the app or lose a child; the rules are DataFileKeeper's (damaged files set
// aside, unreadable ones kept as found, a wrong key touching nothing, failed value saves retried).
// A roster that is not read (missing, damaged or unreadable) is rebuilt from the child files that
// still read as child settings, plus the stored current child.
class MultiUserController : public Singleton<MultiUserController> {
  public:
    // Class-wide events; listeners join when their screen is shown and leave when it is hidden.
    static inline engine::ClassWide<engine::Event<>> onCurrentChildChange;
    static inline engine::ClassWide<engine::Event<>> onVisibleModeChange;
    static inline engine::ClassWide<engine::Event<>> onLoadChildData;  // a switch begins
    static inline engine::ClassWide<engine::Event<>> onMoreAppData;
    static inline engine::ClassWide<engine::Event<std::string>> onRemoveCurrentChildData;

    static constexpr int CurrentVersionForUpdateXML = 17;  // the settings schema of this build
    static constexpr const char* kRosterTemplate = "DataFiles/UserData";
    static constexpr const char* kChildTemplate = "DataFiles/DefaultChildUser";
    static constexpr const char* kCategoriesTemplate = "DataFiles/Categaries";
    // The root elements of the shipped templates, which every stored file keeps.
    static constexpr const char* kRosterRoot = "UserData";
    static constexpr const char* kChildRoot = "ChildUser";
    // The rebuilt roster before it replaces a damaged one.
    static constexpr const char* kRebuiltEnding = ".rebuilt";

    std::string DefaultChildName = "Child 1";
    std::string CurrentActiveChildName = "Child 1";
    int CurrentAPIVersion = 0;
    bool IsRateUsFlowEnable = true;
    int GetLastStoreXMLUpdateVersion = 0;  // the schema version stored before this launch
    bool isLoadFirstTime = false;          // true during the creation step
    std::string allUserData_XML_Name = "UserData.xml";
    std::string currentUser_XML_Name;

    // Per-child values. The int form follows the value rule (0 for text that is not a number,
    // 1 while no child file is loaded); a key the file lacks reads "" or 0 and is logged.
    int GetCurrentChildValueInt(const std::string& PrefsName) const;
    std::string GetCurrentChildValueString(const std::string& PrefsName) const;
    bool GetCurrentChildValueBool(const std::string& PrefsName) const { return false; }
    float GetCurrentChildValueFloat(const std::string& PrefsName) const { return 0.0f; }
    // Changes the value only when the file holds the key; saves when asked (also when it does
    // not). A failed save is returned.
    engine::Status SetCurrentChildValue(const std::string& PrefsName, const std::string& Value,
                                        bool isSaveFile);
    // The same, then raises onVisibleModeChange.
    engine::Status SetCurrentChildModeValue(const std::string& PrefsName, const std::string& Value,
                                            bool isSaveFile);

    // Profiles. Names the name rules refuse are reported and change nothing.
    std::vector<std::string> LoadCreatedUserDataFromAddUser() const;
    int CheckUsersCount() const;
    bool IsStudentAddAlready(const std::string& StudentName) const;
    engine::Status OnAddNewUser(const std::string& StudentName, bool IsCurrentActive);
    // Writes the new settings file, saves the roster, then deletes the old file and moves the
    // child's category file along. Renaming a child to its own name changes nothing.
    engine::Status OnEditUserDetails(const std::string& newXmlName, const std::string& oldXmlName);
    // Also deletes the child's category file. Deleting the last child is refused.
    engine::Status OnDeleteXml(const std::string& StudentName);
    engine::Status SetCurrentActiveChild(const std::string& childName, bool isChildChange,
                                         bool isChildChangeFail);
    void onMoreAppOptionClicked();
    // Rewrites the "IsActive" flags from the current child (the argument is not used).
    engine::Status ToSetBoolValuesOfUsers(const std::string& StudentName);

    engine::Status SaveAllChildDataXML();
    engine::Status RemoveChildFromAllUserData(const std::string& childName);
    engine::Status SaveCurrentActiveChildDataXML();
    // The element of that name directly under the child file's root (empty when none).
    pugi::xml_node getCurrentChildData(const std::string& NameData) const;
    engine::Status onCurrentChildRemoveData(const std::string& NameData, bool isSaveFile);

    // The review counters of users updating from an older schema; 0.7 s after creation.
    void PatchReviewFlowData();

  protected:
    void serviceAwake() override;
    void onEnable() override;
    void onApplicationQuit() override;

  private:
    using DataRead = DataFileKeeper::Read;
    struct Created {
        std::unique_ptr<pugi::xml_document> document;
        engine::Status status;
    };

    void recoverUnreadableSchemaVersion();
    void ParseDataFiles();
    void VersionViseDeleteSomeFiles();
    void CheckForUpdateXMLFileOrNot();
    void setDeviceFacts();

    DataRead readDataFile(const std::string& fileName, const char* root, const char* what,
                          bool setAsideLater = false);
    Created createFromTemplate(const char* templatePath, const std::string& fileName);
    // Every data-file write of this service: refused for a file kept as found.
    engine::Status saveDataFile(const pugi::xml_document& document, const std::string& fileName);
    bool isKeptAsFound(const std::string& fileName) const;
    engine::Status loadCurrentChildFile();
    static std::vector<std::pair<std::string, std::unique_ptr<pugi::xml_document>>>
    childFilesOnDisk();
    // The number of child files found.
    int rebuildRoster();
    void replaceDamagedRoster();
    engine::Status addChild(const std::string& name, bool isCurrent);
    engine::Status saveRoster();
    engine::Status saveRosterOrRestore(const pugi::xml_document& before);
    // True when every child that lacked a key has it in its stored file now.
    bool addKeysToEveryChild(const std::vector<std::pair<const char*, const char*>>& keys);
    // Roster names whose files can be addressed, in roster order.
    std::vector<std::string> loadableChildren() const;
    ReviewCounts reviewCounts() const;

    engine::Preferences* prefs_ = nullptr;
    // The bad-file rules: files kept as found, pending writes.
    DataFileKeeper keeper_{"MultiUserController"};
    // This start repeats the writes of an update that could not save them all; its once-only
    // steps (the photo id list, the notice, the review patch) ran then.
    bool isUpdateRetry_ = false;
    bool updateWritesDone_ = true;
    std::unique_ptr<pugi::xml_document> xdoc_allUserData;
    std::unique_ptr<pugi::xml_document> xdoc_currentUser;
};
