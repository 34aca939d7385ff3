/*
 * Exercises hooks that one named owner answers and that others may deliberately wrap. The hooks
 * are globals shared by all the tests, so each test constructs an Engine first, which empties
 * them. Tests register lambdas through set or chain, call the hook like a function, then compare
 * the recorded strings, the owner list and the captured log.
 */
#include "engine/core/OwnedHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

OwnedHook<bool()> gAsks{"asks"};
// The second argument is the answer given while nothing is registered; without it, as in gAsks,
// that answer is false.
OwnedHook<bool()> gAsksYes{"asksYes", true};
OwnedHook<void(int)> gCalls{"calls"};

TEST(OwnedHookTest, UnsetAQuestionAnswersItsDefaultAndACallDoesNothing) {
    Engine e;
    EXPECT_FALSE(gAsks);
    EXPECT_FALSE(gAsks());
    EXPECT_TRUE(gAsksYes());
    gCalls(3);  // nothing registered: no call, no crash
    EXPECT_TRUE(gCalls.owners().empty());
}

TEST(OwnedHookTest, ASecondOwnerIsRefusedWithALineNamingTheHookAndBothOwners) {
    Engine e;
    std::vector<std::string> seen;
    ASSERT_TRUE(
        gCalls.set("content", [&](int v) { seen.push_back("content " + std::to_string(v)); }));
    LogCapture log;
    EXPECT_FALSE(gCalls.set("modes", [&](int v) { seen.push_back("modes"); }));
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("calls")) << log.text();
    EXPECT_TRUE(log.contains("content")) << log.text();
    EXPECT_TRUE(log.contains("modes")) << log.text();
    gCalls(7);
    EXPECT_EQ(seen, std::vector<std::string>{"content 7"}) << "the first owner keeps the hook";
    EXPECT_EQ(gCalls.owners(), "content");
}

TEST(OwnedHookTest, AChainWrapsThePreviousRegistrationOnPurpose) {
    Engine e;
    std::vector<std::string> seen;
    ASSERT_TRUE(gCalls.set("content", [&](int v) { seen.push_back("library"); }));
    LogCapture log;
    gCalls.chain("modes", [&](const std::function<void(int)>& previous, int v) {
        previous(v);
        seen.push_back("list " + std::to_string(v));
    });
    gCalls(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"library", "list 2"}));
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_EQ(gCalls.owners(), "content, chained by modes");

    // A chain over nothing receives the default; a question can overrule what it wraps.
    gAsks.chain("modes", [](const std::function<bool()>& previous) { return !previous(); });
    // previous() yields gAsks' default, false, so the negation gives true.
    EXPECT_TRUE(gAsks());
}

TEST(OwnedHookTest, ANewEngineClearsEveryRegistration) {
    {
        // The inner scope ends the first engine before the second is constructed, while the global
        // hook lives on across both.
        Engine first;
        ASSERT_TRUE(gAsks.set("content", [] { return true; }));
        EXPECT_TRUE(gAsks());
    }
    Engine second;
    EXPECT_FALSE(gAsks) << "one run never calls into another's libraries";
    EXPECT_TRUE(gAsks.set("music", [] { return true; })) << "and the next run may own it anew";
}

}  // namespace
