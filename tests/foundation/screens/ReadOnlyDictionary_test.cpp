/*
 * Checks that the view reads the live map behind it, and that the changing calls tried here throw
 * and leave that map as it was.
 */
#include "foundation/screens/ReadOnlyDictionary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"
#include "foundation/screens/Slerp.h"

namespace {

TEST(ReadOnlyDictionary, ReadsPassThroughAndChangesThrow) {
    std::map<std::string, int> source{{"a", 1}};
    ReadOnlyDictionary<std::string, int> view(source);
    // Added after the view was made: a view holding a copy would still count 1.
    source["b"] = 2;
    EXPECT_EQ(view.Count(), 2u) << "a view, not a copy";
    int value = 0;
    EXPECT_TRUE(view.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(view.ContainsKey("c"));
    EXPECT_TRUE(view.IsReadOnly());

    // True only for a logic_error with exactly this text. A call that returns normally gives
    // false, and an exception of another type escapes and fails the test.
    auto throwsReadOnly = [](auto change) {
        try {
            change();
        } catch (const std::logic_error& e) {
            return std::string(e.what()) == "This dictionary is read-only";
        }
        return false;
    };
    EXPECT_TRUE(throwsReadOnly([&] { view.Add("c", 3); }));
    EXPECT_TRUE(throwsReadOnly([&] { view.Set("a", 3); }));
    EXPECT_TRUE(throwsReadOnly([&] { view.Remove("a"); }));
    EXPECT_TRUE(throwsReadOnly([&] { view.Clear(); }));
    EXPECT_EQ(source.size(), 2u);
}

}  // namespace
