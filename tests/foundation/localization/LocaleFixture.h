#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/services/FakeDeviceProfile.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"
#include "tests/support/TempDir.h"

namespace localetest {

// An English table with the shapes the look-ups must handle: an entry at depth, an empty
// value, "@", a duplicate id, a placeholder twice, and a marker naming the table's language.
inline const char* kEnglishTable = R"(<?xml version="1.0" encoding="utf-8"?>
<resources>
  <string name="txt_play">Play</string>
  <group><section><string name="txt_deep">Found at depth</string></section></group>
  <string name="txt_empty"></string>
  <string name="txt_at">@</string>
  <string name="txt_dup">First</string>
  <string name="txt_dup">Second</string>
  <string name="txtDeleteProfileConfirm">Delete ###? All of ###'s settings go.</string>
  <string name="txt_lang">English</string>
</resources>
)";

inline std::string markerTable(const std::string& language) {
    return "<resources><string name=\"txt_play\">Play " + language +
           "</string><string name=\"txt_lang\">" + language + "</string></resources>";
}

// A data folder of tables and fonts, a home folder with the preference store, a fake device,
// and one engine that a test boots the LocaleManager in. `relaunch()` is the next app start on
// the same home.
class LocaleFixture : public ::testing::Test {
  protected:
    testsupport::TempDir data, home;
    std::shared_ptr<engine::FakeDeviceProfile> device =
        std::make_shared<engine::FakeDeviceProfile>();
    std::shared_ptr<engine::Files> files;
    std::shared_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::Engine> e;

    void SetUp() override {
        write("Locales/strings-EN.xml", kEnglishTable);
        write("Locales/strings-HI.xml", markerTable("हिन्दी"));
        write("Locales/strings-FR.xml", markerTable("Français"));
        write("Locales/strings-MR.xml", markerTable("मराठी"));
        write("Fonts/Lohit-Devanagari.ttf", "not a real font, only its presence counts");
        relaunch();
    }

    void write(const std::string& rel, const std::string& text) {
        const auto path = data.path() / rel;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void remove(const std::string& rel) { std::filesystem::remove(data.path() / rel); }

    void relaunch() {
        e.reset();
        files = std::make_shared<engine::Files>(home.path() / "data", home.path() / "cache");
        prefs = std::make_shared<engine::Preferences>(*files);
        e = std::make_unique<engine::Engine>();
        e->services().set(std::make_shared<engine::Resources>(data.path()));
        e->services().set(files);
        e->services().set(prefs);
        e->services().set<engine::DeviceProfile>(device);
    }

    // The service as a stage would place it: fields set before its creation step runs.
    LocaleManager* boot(bool firstLaunchOnly = false) {
        engine::Object* o = e->stage().createObject("LocaleManager");
        o->setActive(false);
        auto* manager = o->addComponent<LocaleManager>();
        manager->CheckSystemLanguageOnFirstLauchOnly = firstLaunchOnly;
        o->setActive(true);
        return manager;
    }

    engine::Text* text(const std::string& content, const std::string& name = "Label") {
        engine::Object* o = e->stage().createObject(name);
        auto* t = o->addComponent<engine::Text>();
        t->text = content;
        t->fontPath = "Fonts/Own";
        return t;
    }
};

}  // namespace localetest
