/*
 * Checks how the locale service picks a language, loads its string table and answers look-ups from
 * it. Each test sets the fake device language, the stored preferences or the table files first and
 * boots the manager afterwards, because the choice is made during boot. relaunch() builds a new
 * engine on the same home folder, so preferences carry over as they would between app starts.
 * Every table the fixture writes holds a txt_lang marker, which lets a test tell which table was
 * really loaded.
 */
#include "foundation/localization/LocaleManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "tests/foundation/localization/LocaleFixture.h"

namespace localetest {
namespace {

// One start of the app: what the device and the store say beforehand, and what must be chosen and
// stored afterwards. An empty optional means that the key is not written at all, which differs
// from a stored 0 or an empty string.
struct ChoiceCase {
    const char* device;
    bool firstLaunchOnly;
    std::optional<int> storedFirstLaunch;   // "isFirstLaunch" before the start
    std::optional<std::string> storedCode;  // "currentLocaleCode" before the start
    const char* expectedCode;
    int expectedFirstLaunch;  // "isFirstLaunch" after the start
};

class LocaleChoiceTest : public LocaleFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LocaleChoiceTest, ChoosesTheLanguageAndLoadsItsTable) {
    const ChoiceCase& c = GetParam();
    device->language = c.device;
    if (c.storedFirstLaunch) {
        EXPECT_TRUE(prefs->setInt("isFirstLaunch", *c.storedFirstLaunch));
    }
    if (c.storedCode) {
        EXPECT_TRUE(prefs->setString("currentLocaleCode", *c.storedCode));
    }

    LocaleManager* manager = boot(c.firstLaunchOnly);

    ASSERT_TRUE(manager->currentLocale);
    EXPECT_EQ(manager->currentLocale->languageLocale, c.expectedCode);
    // The chosen code is written back, so a stored value that was overruled or refused is replaced
    // too.
    EXPECT_EQ(prefs->getString("currentLocaleCode"), c.expectedCode);
    EXPECT_EQ(prefs->getInt("isFirstLaunch"), c.expectedFirstLaunch);
    // The code alone would not prove that the right file was read; the marker comes from the table
    // itself.
    const std::string marker = manager->GetTextFromID("txt_lang");
    EXPECT_EQ(marker, std::string(c.expectedCode) == "EN"   ? "English"
                      : std::string(c.expectedCode) == "HI" ? "हिन्दी"
                                                            : "Français");
}

// With the first-launch option off, the device wins even over a stored FR, and isFirstLaunch is
// left as it was. With it on, an unset flag takes the device language and becomes 1; from then on
// the stored code decides, and a missing one gives EN even on a Hindi device.
INSTANTIATE_TEST_SUITE_P(
    DeviceStoredAndFirstLaunch, LocaleChoiceTest,
    ::testing::Values(
        // Following the device at every start: only English and Hindi are ever chosen.
        ChoiceCase{"English", false, {}, {}, "EN", 0}, ChoiceCase{"Hindi", false, {}, {}, "HI", 0},
        ChoiceCase{"French", false, {}, {}, "EN", 0},
        ChoiceCase{"Hindi", false, 1, std::string("FR"), "HI", 1},
        // Device language at the first launch only, then the stored code.
        ChoiceCase{"Hindi", true, {}, {}, "HI", 1},
        ChoiceCase{"English", true, 1, std::string("HI"), "HI", 1},
        ChoiceCase{"English", true, 1, std::string("FR"), "FR", 1},
        ChoiceCase{"Hindi", true, 1, {}, "EN", 1},
        // A stored code outside the thirteen is English, whatever the device says.
        ChoiceCase{"Hindi", true, 1, std::string("hi"), "EN", 1},
        ChoiceCase{"Hindi", true, 1, std::string("../../secret"), "EN", 1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) {
        const ChoiceCase& c = info.param;
        std::string name = std::to_string(info.index) + "_" + c.device +
                           (c.firstLaunchOnly ? "_FirstLaunchOnly" : "_EveryStart") + "_stored" +
                           (c.storedCode ? *c.storedCode : std::string("None"));
        // Test names may hold only letters, digits and underscores, so other characters are
        // replaced: the last case becomes 9_Hindi_FirstLaunchOnly_stored______secret. The leading
        // index keeps names distinct when replacement makes them alike.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(LocaleFixture, FirstLaunchTakesTheDeviceOnceAndKeepsItAfterwards) {
    device->language = "Hindi";
    boot(true);
    device->language = "English";
    // The home folder survives, so the second start finds the HI stored by the first and ignores
    // the device's change to English.
    relaunch();
    LocaleManager* manager = boot(true);
    EXPECT_EQ(manager->currentLocale->languageLocale, "HI");
}

TEST_F(LocaleFixture, StoredCodeOutsideTheThirteenNeverNamesATable) {
    // A table under that name exists: loading it would show its marker.
    write("Locales/strings-XX.xml", markerTable("planted"));
    EXPECT_TRUE(prefs->setInt("isFirstLaunch", 1));
    EXPECT_TRUE(prefs->setString("currentLocaleCode", "XX"));
    engine::LogCapture log;

    LocaleManager* manager = boot(true);

    EXPECT_EQ(manager->GetTextFromID("txt_lang"), "English");
    // A count of zero shows that the stored code was rejected before any load was tried, not after
    // a failed one.
    EXPECT_EQ(e->service<engine::Resources>()->loadCount("Locales/strings-XX"), 0);
    EXPECT_EQ(prefs->getString("currentLocaleCode"), "EN");
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(LocaleFixture, DeviceCodeForSpeechIsSetOnceFromTheDeviceLanguage) {
    struct Case {
        const char* device;
        const char* expected;
    };
    for (const Case& c : {Case{"English", "EN"}, Case{"English (India)", "EN"},
                          Case{"French", "Other"}, Case{"Hindi", "Other"}}) {
        // The value is set only when absent, so the key left by the previous round must go before
        // the next start.
        EXPECT_TRUE(prefs->deleteKey("getDeviceCodeforSpeech"));
        device->language = c.device;
        relaunch();
        boot();
        EXPECT_EQ(prefs->getString("getDeviceCodeforSpeech"), c.expected) << c.device;
    }
    // Already set: a later device language does not change it.
    device->language = "French";
    EXPECT_TRUE(prefs->setString("getDeviceCodeforSpeech", "EN"));
    relaunch();
    boot();
    EXPECT_EQ(prefs->getString("getDeviceCodeforSpeech"), "EN");
}

TEST_F(LocaleFixture, LooksUpTheFirstEntryAtAnyDepth) {
    LocaleManager* m = boot();
    struct Case {
        const char* id;
        const char* expected;
    };
    // A missing id and an entry with an empty value both answer with an empty string, so callers
    // cannot tell them apart. Ids are case-sensitive, unlike the texts in the reverse look-up.
    for (const Case& c :
         {Case{"txt_play", "Play"}, Case{"txt_deep", "Found at depth"}, Case{"txt_dup", "First"},
          Case{"txt_empty", ""}, Case{"txt_missing", ""}, Case{"", ""}, Case{"TXT_PLAY", ""}}) {
        EXPECT_EQ(m->GetTextFromID(c.id), c.expected) << c.id;
    }
}

TEST_F(LocaleFixture, FindsTheIdOfAnAuthoredTextIgnoringCase) {
    LocaleManager* m = boot();
    EXPECT_EQ(m->GetIDFromText("play"), "txt_play");
    EXPECT_EQ(m->GetIDFromText("PLAY"), "txt_play");
    // The reverse look-up searches every entry, including the later duplicate. The round trip is
    // therefore not exact: "Second" gives txt_dup, whose text reads "First".
    EXPECT_EQ(m->GetIDFromText("Second"), "txt_dup");
    // The empty entry is never the id of an empty text.
    EXPECT_EQ(m->GetIDFromText(""), "");
    // The whole text must match; a prefix is not enough.
    EXPECT_EQ(m->GetIDFromText("Pla"), "");
}

TEST_F(LocaleFixture, FormattedTextReplacesEveryPlaceholder) {
    LocaleManager* m = boot();
    EXPECT_EQ(m->GetFormattedTextFromID("txtDeleteProfileConfirm", {"###", "Asha"}),
              "Delete Asha? All of Asha's settings go.");
    // A value that holds the key is put in once, not replaced again.
    EXPECT_EQ(m->GetFormattedTextFromID("txtDeleteProfileConfirm", {"###", "#####"}),
              "Delete #####? All of #####'s settings go.");
    EXPECT_EQ(m->GetFormattedTextFromID("txt_missing", {"###", "Asha"}), "");
}

TEST_F(LocaleFixture, MissingTableLogsAndAnswersEmpty) {
    remove("Locales/strings-HI.xml");
    device->language = "Hindi";
    engine::LogCapture log;
    LocaleManager* m = boot();
    // The language stays HI although its table is missing: there is no fall-back to the English
    // table, and look-ups answer empty.
    EXPECT_EQ(m->currentLocale->languageLocale, "HI");
    EXPECT_FALSE(m->hasTable());
    EXPECT_EQ(m->GetTextFromID("txt_play"), "");
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("Locales/strings-HI"));
}

TEST_F(LocaleFixture, BrokenTableLogsAndAnswersEmpty) {
    // The string element is never closed, so the file is not well-formed XML and no part of it may
    // be used, not even the readable entry.
    write("Locales/strings-EN.xml", "<resources><string name=\"txt_play\">Play</resources>");
    engine::LogCapture log;
    LocaleManager* m = boot();
    EXPECT_FALSE(m->hasTable());
    EXPECT_EQ(m->GetTextFromID("txt_play"), "");
    EXPECT_GE(log.errorCount(), 1);
}

TEST_F(LocaleFixture, HindiTakesTheDevanagariFontAndFallsBackWhenItIsMissing) {
    device->language = "Hindi";
    LocaleManager* m = boot();
    EXPECT_EQ(m->currentLocale->requiredFont, "Fonts/Lohit-Devanagari");
    engine::Text* digits = text("चार");
    m->ChangeFontForText(digits);
    EXPECT_EQ(digits->fontPath, "Fonts/Lohit-Devanagari");

    remove("Fonts/Lohit-Devanagari.ttf");
    relaunch();
    engine::LogCapture log;
    m = boot();
    // Without the font file the locale names no required font, so ChangeFontForText leaves the
    // text's own font in place.
    EXPECT_EQ(m->currentLocale->requiredFont, "");
    EXPECT_EQ(log.errorCount(), 1);
    digits = text("चार");
    m->ChangeFontForText(digits);
    EXPECT_EQ(digits->fontPath, "Fonts/Own");
}

TEST_F(LocaleFixture, ChangeLocaleLoadsTheTableAndAnnouncesIt) {
    LocaleManager* m = boot();
    std::vector<std::string> announced;
    LocaleManager::OnLocaleChangedEvent->join([&](const Locale& l) {
        // Looking up the marker inside the handler proves the order: the new table must be in
        // place before the change is announced.
        announced.push_back(l.languageLocale + ":" + m->GetTextFromID("txt_lang"));
    });

    m->ChangeLocale("FR");
    engine::LogCapture log;
    // An unknown code is refused with one error: no announcement follows and FR stays current. The
    // log capture starts after the valid change, so the count belongs to this call alone.
    m->ChangeLocale("Klingon");

    EXPECT_EQ(announced, std::vector<std::string>{"FR:Français"});
    EXPECT_EQ(m->currentLocale->languageLocale, "FR");
    EXPECT_EQ(log.errorCount(), 1);
}

TEST(LocaleManagerTable, ThirteenLanguagesInTheirOrder) {
    std::string codes;
    for (const Locale& l : LocaleManager::builtInLocales()) {
        // The star marks the Hindi font type. HI alone carries it; MR does not.
        codes += l.languageLocale + (l.fontType == FontType::Hindi ? "*" : "") + " ";
        EXPECT_EQ(l.languageTitle, l.languageName);
    }
    EXPECT_EQ(codes, "EN HI* FR PT DE ES IN IT JA KO RU TR MR ");
}

}  // namespace
}  // namespace localetest
