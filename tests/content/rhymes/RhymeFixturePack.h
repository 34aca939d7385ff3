#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/delivery/PackManifest.h"
#include "tests/engine/delivery/MediaBytes.h"

namespace rhymetest {

// A small rhyme pack in a store folder: the sung rhyme named like the pack (a clip of this
// length) and its picture "<pack>.png".
inline void writeRhymePack(const std::filesystem::path& store, const std::string& name,
                           double seconds, bool installTime = false) {
    ASSERT_TRUE(
        engine::PackManifest::writeFolder(
            store / name,
            {{name, engine::AssetType::Audio, engine::test::wavBytes(seconds), name + ".wav"},
             {name + ".png", engine::AssetType::Image, engine::test::pngBytes(16, 16), ""}},
            installTime)
            .ok());
}

}  // namespace rhymetest
