/*
 * Checks the text that steers the app: command-line options, script commands, and the log and exit
 * code of a headless run. Both parsers return either a value or an error, so a test asserts
 * success before it reads the value. The last test boots the app through AppHarness and advances
 * simulated time itself.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include "app/Script.h"
#include "engine/core/Log.h"
#include "tests/support/AppHarness.h"

using namespace app;

TEST(AppOptionsTest, ParsesDeviceSettingsAndRefusesBadValues) {
    auto o = parseOptions({"--headless", "--seconds", "2.5", "--keyboard", "--offline",
                           "--language", "Hindi", "--country", "IN", "--sdk", "23", "--seed", "7",
                           "--window-size", "1440x720"});
    ASSERT_TRUE(o) << o.error().message;
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_TRUE(o->keyboard && o->offline);
    EXPECT_EQ(*o->language, "Hindi");
    EXPECT_EQ(*o->country, "IN");
    EXPECT_EQ(*o->sdk, 23);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->windowSize, std::pair(1440, 720));

    // Each entry is one refused command line: a missing value, a word for a number, a negative,
    // non-finite or overflowing time (1e999 is beyond a double), an unknown option, or a window
    // size without two positive sides.
    for (auto bad : std::vector<std::vector<std::string>>{{"--seconds"},
                                                          {"--seconds", "soon"},
                                                          {"--seconds", "-1"},
                                                          {"--seconds", "nan"},
                                                          {"--seconds", "inf"},
                                                          {"--at", "1e999"},
                                                          {"--sdk", "x"},
                                                          {"--frobnicate"},
                                                          {"--window-size", "1440"},
                                                          {"--window-size", "0x720"},
                                                          {"--window-size", "1440x-1"},
                                                          {"--window-size", "wide"}})
        EXPECT_FALSE(parseOptions(bad)) << bad[0];
}

TEST(ScriptTest, ParsesCommandsAndNamesTheBadLine) {
    auto s = parseScript(
        "# start\nwait 1.5\n\ntap MainScreen/GameplayModes/PhoneMode\nkey Escape\n"
        "type 1234\nexpect-top QuitConformPopup\n");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->size(), 5u);
    EXPECT_DOUBLE_EQ((*s)[0].seconds, 1.5);
    EXPECT_EQ((*s)[1].argument, "MainScreen/GameplayModes/PhoneMode");
    EXPECT_EQ((*s)[1].line, 4);
    EXPECT_EQ((*s)[4].kind, ScriptCommand::Kind::ExpectTop);

    auto bad = parseScript("wait 1\njump 3\n");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().message.find("line 2"), std::string::npos);
    EXPECT_FALSE(parseScript("tap\n"));
    for (const char* wait : {"wait nan\n", "wait inf\n", "wait -1\n"})
        EXPECT_FALSE(parseScript(wait)) << wait;
}

TEST(AppTest, HeadlessRunPrintsLogLinesWithSimulatedTimeAndFailsAMissingTap) {
    testsupport::AppHarness h;
    ASSERT_TRUE(h.boot());
    h.run(1.0);
    engine::Log::info("hello");
    // The stamp is exactly 1.000 after run(1.0), however long the run really took.
    EXPECT_NE(h.output().find("[t=1.000] hello"), std::string::npos) << h.output();
    EXPECT_EQ(h.app().runScript("wait 0.5\ntap Nowhere/Button\n"), 1);
    EXPECT_NE(h.output().find("script line 2: tap Nowhere/Button: no such object"),
              std::string::npos)
        << h.output();
}
