#include "engine/media/VideoClip.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(VideoClipTest, ReadsLengthAndSize) {
    auto clip = VideoClip::parse(R"(<video length="3.5" width="640" height="360"/>)", "Cat");
    ASSERT_TRUE(clip.ok()) << clip.error().message;
    EXPECT_EQ((*clip)->name(), "Cat");
    EXPECT_DOUBLE_EQ((*clip)->length(), 3.5);
    EXPECT_EQ((*clip)->width(), 640);
    EXPECT_EQ((*clip)->height(), 360);

    auto bare = VideoClip::parse(R"(<video length="2"/>)", "Dog");
    ASSERT_TRUE(bare.ok());
    EXPECT_EQ((*bare)->width(), 0);
}

TEST(VideoClipTest, MalformedFilesAreLoggedErrors) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", "not valid XML"},
        {"<video length=\"3\"", "not valid XML"},
        {"<clip length=\"3\"/>", "no <video> element"},
        {"<video/>", "length"},
        {"<video length=\"0\"/>", "length"},
        {"<video length=\"-2\"/>", "length"},
        {"<video length=\"nan\"/>", "length"},
        {"<video length=\"3s\"/>", "length"},
        {"<video length=\"3\" width=\"wide\"/>", "width"},
        {"<video length=\"3\" height=\"-1\"/>", "height"},
        {"<!DOCTYPE video [<!ENTITY x \"3\">]><video length=\"&x;\"/>", "length"},
    };
    for (auto [text, reason] : cases) {
        SCOPED_TRACE(text);
        LogCapture log;
        auto clip = VideoClip::parse(text, "Bad");
        ASSERT_FALSE(clip.ok());
        EXPECT_NE(clip.error().message.find(reason), std::string::npos) << clip.error().message;
        EXPECT_EQ(log.errorCount(), 1);
    }
}

}  // namespace
