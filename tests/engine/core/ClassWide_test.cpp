/*
 * Checks that class-wide values return to their initial ones with a new engine, and that setting
 * an empty service removes the one held.
 */
#include "engine/core/ClassWide.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

ClassWide<int> gCounter{5};

TEST(ClassWideTest, ANewEngineStartsFromInitialValues) {
    {
        Engine first;
        gCounter = 9;
        EXPECT_EQ(&currentEngine(), &first);
    }
    Engine second;
    EXPECT_EQ(gCounter.get(), 5) << "one run never sees another's class-wide state";
    EXPECT_EQ(&currentEngine(), &second);
}

}  // namespace

namespace {
struct Thing {
    int n = 3;
};
}  // namespace

TEST(ServicesTest, AnEmptyServiceRemovesTheOneInPlace) {
    Services services;
    EXPECT_EQ(services.set(std::make_shared<Thing>())->n, 3);
    EXPECT_TRUE(services.has<Thing>());
    EXPECT_EQ(services.set(std::shared_ptr<Thing>()), nullptr);
    EXPECT_FALSE(services.has<Thing>()) << "a test that takes a service away must not crash";
}
