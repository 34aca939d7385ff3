#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/io/Xml.h"
#include "engine/services/AppConfig.h"
#include "engine/services/FakeDeviceProfile.h"
#include "foundation/FoundationTypes.h"
#include "foundation/storage/XMLParser.h"
#include "tests/support/TempDir.h"

namespace storetest {

// One launch of the app's storage on a home folder: an engine with the shipped data as
// resources, the data and cache folders under `home`, preferences, the configuration with its
// registered defaults and a fake device. A new StoreRun on the same home is the next launch.
class StoreRun {
  public:
    explicit StoreRun(const std::filesystem::path& home,
                      const std::filesystem::path& data = testsupport::sourceDataDir())
        : home_(home),
          resources(std::make_shared<engine::Resources>(data)),
          files(std::make_shared<engine::Files>(home / "data", home / "cache")),
          prefs(std::make_shared<engine::Preferences>(*files)),
          config(std::make_shared<engine::AppConfig>()),
          device(std::make_shared<engine::FakeDeviceProfile>()),
          engine(std::make_unique<engine::Engine>()) {
        registerFoundationSettings(*config);
        engine->services().set(resources);
        engine->services().set(files);
        engine->services().set(prefs);
        engine->services().set(config);
        engine->services().set<engine::DeviceProfile>(device);
    }

    std::filesystem::path dataPath(const std::string& name) const { return home_ / "data" / name; }
    bool has(const std::string& name) const { return std::filesystem::exists(dataPath(name)); }

    std::string rawFile(const std::string& name) const {
        std::ifstream in(dataPath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeRaw(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(files->write(engine::Folder::Data, name, bytes));
    }
    // Stores XML text as an encrypted data file.
    void writeXml(const std::string& name, const std::string& xml) {
        auto document = engine::parseXml(xml, name);
        ASSERT_TRUE(document) << xml;
        ASSERT_TRUE(XMLParser::SaveXML(**document, name, true));
    }
    std::unique_ptr<pugi::xml_document> readXml(const std::string& name) const {
        return XMLParser::ParseXML(name, XMLParser::FileLocation::PersistantResource, true, "None");
    }
    // Every file under the home folder, relative to it.
    std::set<std::string> allFiles() const {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) {
            if (entry.is_regular_file()) {
                out.insert(std::filesystem::relative(entry.path(), home_).generic_string());
            }
        }
        return out;
    }

  private:
    std::filesystem::path home_;

  public:
    std::shared_ptr<engine::Resources> resources;
    std::shared_ptr<engine::Files> files;
    std::shared_ptr<engine::Preferences> prefs;
    std::shared_ptr<engine::AppConfig> config;
    std::shared_ptr<engine::FakeDeviceProfile> device;
    std::unique_ptr<engine::Engine> engine;  // last, so that it goes first
};

}  // namespace storetest
