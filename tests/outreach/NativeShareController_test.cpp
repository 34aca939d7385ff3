/*
 * Checks what reaches the system share sheet when the share service is called, using a fake sheet
 * that records requests. The app name and the installed packages decide the target, the place
 * decides the message, and the attachment is a story video or else a picture written to disk.
 * Texts come from the locale service, so that is placed before the share service.
 */
#include "outreach/NativeShareController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/io/Resources.h"
#include "foundation/localization/LocaleManager.h"
#include "tests/outreach/OutreachRun.h"

namespace {

using outreachtest::OutreachRun;
using Place = NativeShareController::nativeSharePlace;

struct ShareRun : OutreachRun {
    NativeShareController* share = nullptr;
    ShareRun() {
        place<LocaleManager>();
        share = place<NativeShareController>();
        frame();
    }
    // Needs at least one recorded request, since back() on an empty vector is undefined; tests
    // that may have none assert the count first.
    const engine::ShareRequest& last() const { return sheet->requests.back(); }
};

TEST(NativeShareController, TargetApps) {
    struct Case {
        const char* app;
        std::vector<std::string> installed;
        std::optional<std::string> target;
    };
    // The first Facebook row has both packages installed and expects katana, so order of
    // preference matters and not just presence. An empty target means the request names no app,
    // yet the share still goes out, as the count of one below requires.
    const Case cases[] = {
        {"Facebook", {"com.facebook.katana", "com.facebook.lite"}, "com.facebook.katana"},
        {"Facebook", {"com.facebook.lite"}, "com.facebook.lite"},
        {"Facebook", {}, std::nullopt},
        {"WhatsApp", {"com.whatsapp.w4b"}, "com.whatsapp.w4b"},
        {"Email", {}, std::nullopt},
        {"Email", {"com.google.android.gm"}, "com.google.android.gm"},
        {"General", {"com.whatsapp"}, std::nullopt},
        {"", {"com.whatsapp"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " with " + std::to_string(c.installed.size()));
        ShareRun r;
        for (const auto& id : c.installed) r.apps->installed.insert(id);
        r.share->onNativeShare(c.app, static_cast<int>(Place::settingScreen));
        ASSERT_EQ(r.sheet->requests.size(), 1u);
        EXPECT_EQ(r.last().targetApp, c.target);
        EXPECT_EQ(r.share->buildIdentifier, "");
    }
}

TEST(NativeShareController, PlacesChooseTheMessageFamilyForOneShare) {
    ShareRun r;
    r.config->set(NativeShareController::kProductPageSetting, "https://app.invalid/page");
    auto* locale = LocaleManager::cached();
    const std::string school1 = locale->GetTextFromID("txtShareSchool1");
    const std::string school2 = locale->GetTextFromID("txtShareSchool2");
    const std::string plain = locale->GetTextFromID("txtOurStory_message");
    ASSERT_FALSE(school1.empty());
    r.share->onNativeShare("", static_cast<int>(Place::ShareForLocalSchool));
    const std::string first = r.last().text;
    // Either school text is accepted because the choice between the two is not fixed. The page
    // address follows the message after one space.
    EXPECT_TRUE(first == school1 + " https://app.invalid/page" ||
                first == school2 + " https://app.invalid/page")
        << first;
    // The same service shares again from another place and must return to the plain message, so
    // the school choice may not carry over.
    r.share->onNativeShare("", static_cast<int>(Place::settingScreen));
    EXPECT_EQ(r.last().text, plain + " https://app.invalid/page");
    EXPECT_EQ(r.last().title, locale->GetTextFromID("txt_gamename"));
    EXPECT_EQ(r.last().subject, locale->GetTextFromID("txtOurStory_subject"));
}

TEST(NativeShareController, AttachesTheStoryVideoElseARealPng) {
    ShareRun r;
    r.share->onNativeShareWithImage();
    ASSERT_EQ(r.sheet->requests.size(), 1u);
    EXPECT_EQ(r.last().mimeType, "image/png");
    std::ifstream in(r.last().filePath, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(bytes.size(), 8u);
    // These eight bytes are the standard PNG signature, so the attachment has to be a real picture
    // and not just a file with the right name or type.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    // The hook is asked at share time, so setting it between two shares in one run switches the
    // attachment from picture to video.
    NativeShareController::storyVideoOnDevice = [] { return std::string("/data/OurStory.mp4"); };
    r.share->onNativeShareWithImage();
    EXPECT_EQ(r.last().filePath, "/data/OurStory.mp4");
    EXPECT_EQ(r.last().mimeType, "video/mp4");
}

TEST(NativeShareController, AFailedPictureWriteSharesTheTextAlone) {
    ShareRun r;
    r.files->setFaultForTests(engine::Fault::FailWrite);
    r.share->onNativeShareWithImage();
    ASSERT_EQ(r.sheet->requests.size(), 1u);
    EXPECT_EQ(r.last().filePath, "");
    EXPECT_EQ(r.last().mimeType, "");
    EXPECT_FALSE(r.last().text.empty());
    // A failed write may not leave a partial picture behind in the cache, and the request carries
    // no path or type that would point to one.
    EXPECT_TRUE(r.files->fileNames(engine::Folder::Cache).empty());
}

}  // namespace
