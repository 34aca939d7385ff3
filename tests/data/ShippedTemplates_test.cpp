#include <gtest/gtest.h>

#include <filesystem>

#include "app/App.h"
#include "engine/io/Resources.h"
#include "modes/phone/PhoneModeImageScriptable.h"
#include "tests/support/TempDir.h"

// Every template and stage that ships is built once, so that a broken file fails here and
// not on a child's screen.
TEST(ShippedTemplatesTest, EveryTemplateAndStageLoads) {
    namespace fs = std::filesystem;
    const fs::path data = testsupport::sourceDataDir();
    engine::Engine engine;
    app::registerAllTypes(engine.registry());
    auto resources = std::make_shared<engine::Resources>(data);
    engine.services().set(resources);  // fields that name clips or pictures load through it
    engine.templates().setTextLoader([&](std::string_view p) -> engine::Result<std::string> {
        auto t = resources->text(std::string(p));
        if (!t) return t.error();
        return std::string(**t);
    });
    int checked = 0;
    for (const char* folder : {"Prefabs", "Stages"}) {
        if (!fs::exists(data / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(data / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
            fs::path rel = fs::relative(entry.path(), data);
            std::string path = (rel.parent_path() / rel.stem()).generic_string();
            // The toy phone's animal list is an asset of its own kind beside the templates.
            if (path == "Prefabs/GameMode/PhoneMode/Animals") {
                auto asset = PhoneModeImageScriptable::load(path);
                EXPECT_TRUE(asset) << path << ": " << (asset ? "" : asset.error().message);
                continue;
            }
            engine::Status s = engine.templates().check(path);
            EXPECT_TRUE(s) << path << ": " << (s ? "" : s.error().message);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}
