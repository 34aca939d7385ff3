/*
 * Checks the order in which an event calls its listeners, and what happens when they join, leave
 * or raise during a raise.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(EventTest, ListenersRunInJoinOrderAndLeaveByOwner) {
    Event<int> e;
    std::vector<std::string> calls;
    int a = 0, b = 0;
    // The addresses of a and b serve only as owner keys for leaveAll.
    e.join([&](int v) { calls.push_back("a" + std::to_string(v)); }, &a);
    e.join([&](int v) { calls.push_back("b" + std::to_string(v)); }, &b);
    e.raise(1);
    e.leaveAll(&a);
    e.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(EventTest, LeavingDuringRaiseSkipsLaterListenersJoiningWaitsForNextRaise) {
    Event<> e;
    std::vector<std::string> calls;
    // Captured by reference, because this id is known only after the first listener has joined.
    ListenerId second = 0;
    e.join([&] {
        calls.push_back("first");
        e.leave(second);
        e.join([&] { calls.push_back("joined"); });
    });
    second = e.join([&] { calls.push_back("second"); });
    e.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // The first listener joins another copy here too; it waits again, so "joined" appears once.
    e.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "joined"}));
}

TEST(EventTest, ListenerMayLeaveItselfAndRaiseAgain) {
    Event<> e;
    int count = 0;
    ListenerId self = 0;
    self = e.join([&] {
        ++count;
        // Leaving has to come before the nested raise, or the listener would call itself without
        // end.
        e.leave(self);
        e.raise();  // nested raise must not call the departed listener again
    });
    e.raise();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(e.count(), 0u);
}
