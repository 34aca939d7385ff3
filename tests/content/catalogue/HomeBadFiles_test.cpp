// Bad files of a whole home: the roster, the child files, the category files, the preferences and
// the file-store key, with the real child profiles and the real picture catalogue.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Crypto.h"
#include "foundation/storage/DataEncryptor.h"
#include "tests/foundation/profiles/ProfileLaunches.h"

namespace {

using profiletest::ProfileLaunches;

constexpr const char* kHiddenCategory = "txt_Fruits";
// Both children: sound off and two favourite rhymes; Fruits hidden in their catalogues.
const profiletest::Keys kOwnValues = {{"isSoundEnabled", "1"},
                                      {"isPhoneMode", "1"},
                                      {"favoriteRhymesList", "3,5"},
                                      {"SelectedInstrumentBtnName", "Drum"}};

// A launch with the real catalogue in the stage, which the profiles ask to load a child.
MultiUserController& launchHome(ProfileLaunches& p,
                                const std::function<void(storetest::StoreRun&)>& before = {}) {
    return p.launch([&](storetest::StoreRun& r) {
        auto* catalogue = r.engine->stage()
                              .createObject("ObjectsCategoriesManager")
                              ->addComponent<ObjectsCategoriesManager>();
        ProfileLinks::loadChildCategories = [catalogue](const std::string& name) {
            catalogue->LoadXdocCategories(name);
        };
        if (before) before(r);
    });
}

void seedTwo(storetest::StoreRun& r) {
    ProfileLaunches::seedChildren(r, {"Ada", "Bea"}, "Bea",
                                  {{"Ada", kOwnValues}, {"Bea", kOwnValues}});
    ASSERT_TRUE(r.prefs->setInt("LastVersionForUpdateXML", 17));
}

// Whether the child's stored catalogue still hides the category the parent hid; none when the
// file does not read.
std::optional<bool> hidesFruits(const ProfileLaunches& p, const std::string& child) {
    auto document = p.run->readXml(child + "_Categaries.xml");
    if (!document) return std::nullopt;
    for (pugi::xml_node c : document->document_element().children("Category")) {
        if (std::string_view(c.attribute("Name").value()) == kHiddenCategory)
            return std::string_view(c.attribute("isOn").value()) == "false";
    }
    return false;
}

std::string nestedRoster(std::size_t bytes) {
    std::string open, close;
    while (open.size() < bytes / 2) {
        open += "<a>";
        close += "</a>";
    }
    return "<UserData>" + open + close + "</UserData>";
}

// Files damaged, replaced by something else, failing to read or read with the wrong key must
// neither stop the start nor lose a child: every child stays in the app, and the bytes that were
// found survive, set aside or in place. The next normal start gives every child back with every
// setting, category and favourite, except what lay in a file that was really damaged.
TEST(HomeBadFileTest, NoBadFileStopsTheAppOrLosesAChild) {
    // Called twice: on the seeded home before the launch (`inRun` false), then in the launch
    // once its services exist, before the profiles load (`inRun` true: faults and keys).
    using Place = std::function<void(storetest::StoreRun&, const std::string& file, bool inRun)>;
    struct Case {
        const char* what;
        std::string file;
        Place place;
        std::string keptAs;    // where the found file is afterwards; empty: it was not there
        std::string beaValue;  // Bea's "isSoundEnabled" in memory ("1" is her own)
        // After the next start: Bea's own values came back, Bea's catalogue hides Fruits.
        bool beaFileBack = true;
        bool beaCategoriesBack = true;
        // The children the run lists (all of them unless the key reads none of their files).
        std::vector<std::string> rosterInRun = {"Ada", "Bea"};
    };
    auto raw = [](std::string bytes) -> Place {
        return [bytes](storetest::StoreRun& r, const std::string& file, bool inRun) {
            if (!inRun) r.writeRaw(file, bytes);
        };
    };
    // Encrypted as it is: indenting a deep tree to save it would take minutes.
    auto xml = [](std::string text) -> Place {
        return [text](storetest::StoreRun& r, const std::string& file, bool inRun) {
            if (!inRun) r.writeRaw(file, *DataEncryptor::Encrypt(text));
        };
    };
    auto pipe = [](storetest::StoreRun& r, const std::string& file, bool inRun) {
        if (inRun) return;
        std::filesystem::remove(r.dataPath(file));
        ASSERT_EQ(::mkfifo(r.dataPath(file).c_str(), 0600), 0);
    };
    auto fault = [](engine::Fault f, std::string bytes) -> Place {
        return [f, bytes](storetest::StoreRun& r, const std::string& file, bool inRun) {
            if (!inRun && !bytes.empty()) r.writeRaw(file, bytes);
            if (inRun) r.files->setFaultForTests(f, 0, file);
        };
    };
    auto removed = [](storetest::StoreRun& r, const std::string& file, bool inRun) {
        if (!inRun) std::filesystem::remove(r.dataPath(file));
    };
    auto danglingLink = [](storetest::StoreRun& r, const std::string& file, bool inRun) {
        if (inRun) return;
        std::filesystem::remove(r.dataPath(file));
        std::filesystem::create_symlink(r.dataPath("gone.xml"), r.dataPath(file));
    };
    auto key = [](std::string value) -> Place {
        return [value](storetest::StoreRun& r, const std::string&, bool inRun) {
            if (inRun) r.config->set(DataEncryptor::kKeySetting, value);
        };
    };
    // A second break of a file that was set aside before keeps both copies.
    auto secondBreak = [](storetest::StoreRun& r, const std::string& file, bool inRun) {
        if (inRun) return;
        r.writeRaw(file + ".corrupt", "the first break");
        r.writeRaw(file, engine::base64Encode("0123456789abcdef"));
    };
    const std::string damaged = engine::base64Encode("0123456789abcdef");
    const std::string huge(engine::kMaxDataFileBytes + 16, 'A');
    const std::string roster = profiletest::rosterXml({"Ada", "Bea"}, "Bea");
    const std::string cats = "Bea_Categaries.xml";
    const Case cases[] = {
        {"deeply nested roster", "UserData.xml", xml(nestedRoster(240 * 1024)),
         "UserData.xml.corrupt", "1"},
        {"huge roster", "UserData.xml", raw(huge), "UserData.xml.corrupt", "1"},
        {"roster with a child's root", "UserData.xml", xml(profiletest::childXml({})),
         "UserData.xml.corrupt", "1"},
        {"pipe for the roster", "UserData.xml", pipe, "UserData.xml.corrupt", "1"},
        {"unreadable roster", "UserData.xml", fault(engine::Fault::FailRead, ""), "UserData.xml",
         "1"},
        {"missing roster", "UserData.xml", removed, "", "1"},
        {"roster a dangling link", "UserData.xml", danglingLink, "", "1"},
        {"child file with a foreign root", "Bea.xml", xml(roster), "Bea.xml.corrupt", "0", false},
        {"deeply nested child file", "Bea.xml",
         xml("<ChildUser>" + nestedRoster(4096) + "</ChildUser>"), "Bea.xml.corrupt", "0", false},
        {"huge child file", "Bea.xml", raw(huge), "Bea.xml.corrupt", "0", false},
        {"pipe for the child file", "Bea.xml", pipe, "Bea.xml.corrupt", "0", false},
        {"unreadable child file", "Bea.xml", fault(engine::Fault::FailRead, ""), "Bea.xml", "0"},
        {"damaged child file that cannot be set aside", "Bea.xml",
         fault(engine::Fault::FailRename, damaged), "Bea.xml", "0", false},
        {"damaged category file", cats, raw(damaged), cats + ".corrupt", "1", true, false},
        {"category file broken a second time", cats, secondBreak, cats + ".corrupt.1", "1", true,
         false},
        {"category file with a foreign root", cats, xml(roster), cats + ".corrupt", "1", true,
         false},
        {"unreadable category file", cats, fault(engine::Fault::FailRead, ""), cats, "1"},
        {"another file-store key",
         "UserData.xml",
         key("11112222333344445555666677778888"),
         "UserData.xml",
         "0",
         true,
         true,
         {"Bea"}},
        {"a file-store key too short to encrypt",
         "UserData.xml",
         key("1234"),
         "UserData.xml",
         "0",
         true,
         true,
         {"Bea"}},
        {"damaged preferences", "prefs.xml", raw("<prefs><int"), "prefs.xml.corrupt", "1"},
        {"schema version that is no number", "prefs.xml",
         [](storetest::StoreRun& r, const std::string&, bool inRun) {
             if (!inRun) {
                 ASSERT_TRUE(r.prefs->setString("LastVersionForUpdateXML", "seventeen"));
             }
         },
         "prefs.xml", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileLaunches p;
        engine::LogCapture log;
        {
            storetest::StoreRun seeded(p.home.path());
            seedTwo(seeded);
            c.place(seeded, c.file, false);
        }
        MultiUserController& profiles =
            launchHome(p, [&](storetest::StoreRun& r) { c.place(r, c.file, true); });
        p.run->files->setFaultForTests(engine::Fault::None);
        EXPECT_FALSE(log.contains("Bea")) << "a child's name in the log";
        EXPECT_EQ(profiles.CurrentActiveChildName, "Bea");
        EXPECT_EQ(profiles.LoadCreatedUserDataFromAddUser(), c.rosterInRun);
        EXPECT_EQ(profiles.GetCurrentChildValueString("isSoundEnabled"), c.beaValue);
        if (c.rosterInRun.size() == 2) {
            EXPECT_EQ(p.value("Ada", "isSoundEnabled"), "1");
        }

        // The found file survives where it is said to be, and nothing is written over it.
        if (!c.keptAs.empty()) {
            ASSERT_TRUE(p.run->has(c.keptAs));
            EXPECT_FALSE(p.run->has(c.keptAs == c.file ? c.file + ".corrupt.1" : c.keptAs + ".1"));
        }
        if (c.keptAs == c.file && c.file != "prefs.xml") {
            const std::string found = p.run->rawFile(c.file);
            (void)profiles.SetCurrentChildValue("isMusicEnabled", "1", true);
            (void)profiles.OnAddNewUser("Dev", false);
            ObjectsCategoriesManager::Instance()->EnableDisableCategory("Birds", false);
            EXPECT_EQ(p.run->rawFile(c.file), found);
            EXPECT_FALSE(p.run->has(c.file + ".corrupt"));
        }

        // The next start, with the fault gone and the right key, finds every child again.
        MultiUserController& next = launchHome(p);
        EXPECT_EQ(next.CurrentActiveChildName, "Bea");
        for (const std::string child : {"Ada", "Bea"}) {
            EXPECT_TRUE(next.IsStudentAddAlready(child)) << child;
        }
        EXPECT_EQ(p.value("Ada", "favoriteRhymesList"), "3,5");
        EXPECT_EQ(hidesFruits(p, "Ada"), true);
        if (c.beaFileBack) {
            EXPECT_EQ(next.GetCurrentChildValueString("isSoundEnabled"), "1");
            EXPECT_EQ(next.GetCurrentChildValueString("favoriteRhymesList"), "3,5");
            EXPECT_EQ(next.GetCurrentChildValueString("SelectedInstrumentBtnName"), "Drum");
        }
        if (c.beaCategoriesBack) {
            EXPECT_EQ(hidesFruits(p, "Bea"), true);
        }
    }
}

}  // namespace
