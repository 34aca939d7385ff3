/*
 * Tests how VideoClip turns bytes into a clip. parse() accepts either a small XML description,
 * which gives a length and perhaps a size but no pictures, or an MP4 file, whose container
 * supplies everything. load() finds one of these through Resources by a path without extension,
 * prefers the MP4 and caches the result. Input that cannot be used gives an error result and one
 * logged error.
 */
#include "engine/media/VideoClip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "tests/engine/media/ClipFixtures.h"
#include "tests/support/TempDir.h"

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
    // The size is optional and reads as 0 when left out, while a missing length is an error.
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
    // The reason is the part of the message that names the fault. A length has to be a whole,
    // finite, positive number, so "nan" and "3s" are refused, and a length given through an XML
    // entity is not expanded to 3.
    for (auto [text, reason] : cases) {
        SCOPED_TRACE(text);
        LogCapture log;
        auto clip = VideoClip::parse(text, "Bad");
        ASSERT_FALSE(clip.ok());
        EXPECT_NE(clip.error().message.find(reason), std::string::npos) << clip.error().message;
        EXPECT_EQ(log.errorCount(), 1);
    }
}

TEST(VideoClipTest, AnMp4FileGivesLengthSizeRateAndSoundFromItsContainer) {
    struct Case {
        const char* file;
        double length;
        bool sound;
    };
    // Lengths agree with the picture counts: 36 / 12 = 3 s and 12 / 12 = 1 s.
    for (const Case& c :
         {Case{"counter_av.mp4", 3.0, true}, Case{"counter_video.mp4", 1.0, false}}) {
        SCOPED_TRACE(c.file);
        auto clip = VideoClip::parse(cliptest::readClip(c.file), c.file);
        ASSERT_TRUE(clip.ok()) << clip.error().message;
        EXPECT_TRUE((*clip)->hasPictures());
        EXPECT_DOUBLE_EQ((*clip)->length(), c.length);
        EXPECT_EQ((*clip)->width(), 64);
        EXPECT_EQ((*clip)->height(), 48);
        EXPECT_DOUBLE_EQ((*clip)->frameRate(), 12);
        EXPECT_EQ((*clip)->hasSound(), c.sound);
    }
    // An XML clip is valid without pictures, so callers have to ask hasPictures() before expecting
    // any.
    auto standIn = VideoClip::parse(R"(<video length="2"/>)", "Dog");
    ASSERT_TRUE(standIn.ok());
    EXPECT_FALSE((*standIn)->hasPictures());
}

TEST(VideoClipTest, AnMp4FileThatDoesNotOpenIsALoggedError) {
    const std::string whole = cliptest::readClip("counter_av.mp4");
    // The picture width in the H.264 sample entry of the index, 28 bytes after its type.
    std::string wide = whole;
    // Searching from "stsd" skips an earlier "avc1", such as a brand named in the type box.
    // Without "stsd" the search starts at npos and gives npos, which the next line catches.
    const std::size_t entry = wide.find("avc1", wide.find("stsd"));
    ASSERT_NE(entry, std::string::npos);
    // The width is stored with its high byte first: 0x13 * 256 + 0x88 = 4864 + 136 = 5000. The
    // height keeps its 48, hence "5000 x 48" in the message.
    wide[entry + 28] = char(0x13);  // 0x1388: 5000 pixels
    wide[entry + 29] = char(0x88);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"pictures wider than 4096", wide, "5000 x 48"},
        {"cut in its index", whole.substr(0, 300), "Bad"},
        {"only its type box", whole.substr(0, 32), "not an MP4"},
        {"garbage after its type box", whole.substr(0, 32) + std::string(512, '\x5a'),
         "not an MP4"},
    };
    // For the file cut in its index the reason is just the clip's name, so that case asks only
    // that the message says which clip failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto clip = VideoClip::parse(c.bytes, "Bad");
        ASSERT_FALSE(clip.ok());
        EXPECT_NE(clip.error().message.find(c.reason), std::string::npos) << clip.error().message;
        EXPECT_EQ(log.errorCount(), 1);
    }
}

// Video clips and their stand-ins may share a name while the real clips are being made.
TEST(VideoClipTest, LoadTakesTheRealClipBeforeAStandInOfTheSameName) {
    testsupport::TempDir root;
    std::filesystem::create_directories(root.path() / "VideoMode");
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before anything is loaded.
    auto write = [&](const std::string& file, const std::string& bytes) {
        std::ofstream(root.path() / "VideoMode" / file, std::ios::binary) << bytes;
    };
    const std::string mp4 = cliptest::readClip("counter_video.mp4");
    write("Both.xml", R"(<video length="9"/>)");
    write("Both.mp4", mp4);
    write("Real.mp4", mp4);
    write("StandIn.xml", R"(<video length="9"/>)");
    Resources resources(root.path());
    struct Case {
        const char* path;
        bool real;
    };
    for (const Case& c : {Case{"VideoMode/Both", true}, Case{"VideoMode/Real", true},
                          Case{"VideoMode/StandIn", false}}) {
        SCOPED_TRACE(c.path);
        auto clip = VideoClip::load(resources, c.path);
        ASSERT_TRUE(clip.ok()) << clip.error().message;
        EXPECT_EQ((*clip)->name(), c.path);
        EXPECT_EQ((*clip)->hasPictures(), c.real);
        // The XML files claim 9 s and the MP4 lasts 1 s, so the length also shows which file was
        // read.
        EXPECT_DOUBLE_EQ((*clip)->length(), c.real ? 1.0 : 9.0);
        // Compares pointers: a second load has to hand out the same clip object, not an equal one
        // parsed again.
        EXPECT_EQ(VideoClip::load(resources, c.path)->get(), clip->get()) << "cached";
    }
    LogCapture log;
    EXPECT_FALSE(VideoClip::load(resources, "VideoMode/None").ok());
}

}  // namespace
