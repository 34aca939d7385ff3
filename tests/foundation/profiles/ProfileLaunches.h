#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/profiles/ChildFileNames.h"
#include "foundation/profiles/ChildRoster.h"
#include "foundation/profiles/ChildSettingsFile.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/profiles/ProfileLinks.h"
#include "tests/foundation/storage/StoreRun.h"
#include "tests/support/PlaceServices.h"

namespace profiletest {

using Keys = std::vector<std::pair<std::string, std::string>>;

// Each entry compares its own name with the current one: Ann and Ben with current Ben gives false,
// then true. A current name that is not in the list leaves no entry active, and a name listed
// twice gives two active ones. Names go in as they are, so pass none with XML special characters.
inline std::string rosterXml(const std::vector<std::string>& names, const std::string& current) {
    std::string xml = "<UserData>";
    for (const std::string& name : names) {
        xml += "<StudentName Name=\"" + name + "\" IsActive=\"" +
               (name == current ? "true" : "false") + "\" />";
    }
    return xml + "</UserData>";
}

// The key becomes the element name, so it has to be valid as one. Pairs keep their order, and a
// repeated key is written twice.
inline std::string childXml(const Keys& keys) {
    std::string xml = "<ChildUser><Prefference>";
    for (const auto& [key, value] : keys) xml += "<" + key + " Value=\"" + value + "\" />";
    return xml + "</Prefference></ChildUser>";
}

// Launches of the app's child profiles on one home folder, with stand-ins for the later
// subsystems: a catalogue that creates a child's category file from its template when missing
// (as the real one does), audio calls that are counted and a fixed launch number.
class ProfileLaunches {
  public:
    // The next launch; `before` runs once the services exist, before the profiles load.
    MultiUserController& launch(const std::function<void(storetest::StoreRun&)>& before = {}) {
        // The old run has to go first: make_unique alone would build the new run while the old one
        // still existed on the same folder.
        run.reset();
        run = std::make_unique<storetest::StoreRun>(home.path());
        categoryLoads.clear();
        audioAnnouncements = 0;
        // The links capture this object, so it must stay alive and in place while they can still
        // be called.
        ProfileLinks::loadChildCategories = [this](const std::string& name) {
            // Recorded before the file check, so a load counts whether or not the file was there,
            // and repeated loads of one child stay visible.
            categoryLoads.push_back(name);
            const std::string file = *ChildFileNames::categoriesFile(name);
            // A category file that exists is left alone. Without this check each load would write
            // the template over the seeded one.
            if (!XMLParser::fileExists(file, XMLParser::FileLocation::PersistantResource)) {
                auto categories = XMLParser::ParseXML(MultiUserController::kCategoriesTemplate,
                                                      XMLParser::FileLocation::ApplicationResource);
                EXPECT_TRUE(XMLParser::SaveXML(*categories, file, true));
            }
        };
        ProfileLinks::initPlayAudioFirstTime = [this] { ++audioAnnouncements; };
        ProfileLinks::launchCountForInitalHelp = [this] { return launchNumber; };
        // The links are already set here, so the callback can replace one of them for this launch.
        if (before) before(*run);
        // Use the returned controller only until the next launch, which drops the run it was
        // placed in.
        return *testsupport::placeService<MultiUserController>(*run->engine);
    }

    // Children left by an older version: the roster, each child's settings file and category
    // file, and the stored current child.
    static void seedChildren(storetest::StoreRun& r, const std::vector<std::string>& names,
                             const std::string& current, const std::map<std::string, Keys>& files) {
        r.writeXml("UserData.xml", rosterXml(names, current));
        // The names and the files are independent: a name without an entry here is in the roster
        // but gets no files, and an entry that is not in the names gets files but no place in the
        // roster.
        for (const auto& [name, keys] : files) {
            r.writeXml(name + ".xml", childXml(keys));
            r.writeXml(name + "_Categaries.xml", kOldCategories);
        }
        EXPECT_TRUE(r.prefs->setString("CurrentActiveChild", current));
    }

    // Gives nullopt before looking at the key when the child's file cannot be read.
    std::optional<std::string> value(const std::string& child, const std::string& key) const {
        auto document = run->readXml(child + ".xml");
        if (!document) return std::nullopt;
        return ChildSettingsFile::value(*document, key);
    }
    // A missing roster and one without children both give an empty list; fileText tells them
    // apart.
    std::vector<std::string> rosterOnDisk() const {
        auto roster = run->readXml("UserData.xml");
        return roster ? ChildRoster::names(*roster) : std::vector<std::string>{};
    }
    // The children marked active in the stored roster.
    std::vector<std::string> activeOnDisk() const {
        // A list rather than one name, so that no active child, or more than one, shows up in a
        // comparison.
        std::vector<std::string> out;
        if (auto roster = run->readXml("UserData.xml")) {
            for (pugi::xml_node entry : roster->document_element().children("StudentName")) {
                // Only the exact text "true" counts. An entry without the attribute reads as empty
                // text and is passed over.
                if (std::string(entry.attribute("IsActive").value()) == "true") {
                    out.emplace_back(entry.attribute("Name").value());
                }
            }
        }
        return out;
    }
    // Uses the same text conversion as fileText, so a template and a stored file can be compared
    // as strings. The template must exist, as the result is dereferenced at once.
    std::string templateText(const char* path) const {
        return engine::xmlToString(
            *XMLParser::ParseXML(path, XMLParser::FileLocation::ApplicationResource));
    }
    std::string fileText(const std::string& name) const {
        auto document = run->readXml(name);
        return document ? engine::xmlToString(*document) : std::string("(none)");
    }

    static constexpr const char* kOldCategories =
        "<Categaries><Category Name=\"txt_Fruits\" isOn=\"false\" VersionName=\"Part1\" "
        "/></Categaries>";

    // Declared before the run so that it is destroyed after it: the folder outlives the services
    // working in it.
    testsupport::TempDir home;
    std::unique_ptr<storetest::StoreRun> run;
    std::vector<std::string> categoryLoads;
    int audioAnnouncements = 0;
    // Read when the link is called and not reset by a launch, so a value set beforehand holds
    // until a test changes it.
    int launchNumber = 1;
};

// Counts the four profile events from the moment it is made.
struct EventCounts {
    // The second argument marks the handlers as this object's; the destructor passes the same
    // pointer to take them out again.
    EventCounts() {
        MultiUserController::onLoadChildData->join([this] { ++load; }, this);
        MultiUserController::onCurrentChildChange->join([this] { ++change; }, this);
        MultiUserController::onVisibleModeChange->join([this] { ++visible; }, this);
        MultiUserController::onMoreAppData->join([this] { ++moreApps; }, this);
    }
    ~EventCounts() {
        MultiUserController::onLoadChildData->leaveAll(this);
        MultiUserController::onCurrentChildChange->leaveAll(this);
        MultiUserController::onVisibleModeChange->leaveAll(this);
        MultiUserController::onMoreAppData->leaveAll(this);
    }
    // The handlers hold the address of the original, so a copy's counts would stand still.
    EventCounts(const EventCounts&) = delete;
    EventCounts& operator=(const EventCounts&) = delete;
    int load = 0, change = 0, visible = 0, moreApps = 0;
};

}  // namespace profiletest
