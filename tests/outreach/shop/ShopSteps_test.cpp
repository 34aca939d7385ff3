#include "outreach/shop/ShopSteps.h"

#include <gtest/gtest.h>

namespace {

// The item number is the whole piece after the first "_", 1 to 6; anything else names no item.
TEST(ShopSteps, ItemNumberFromTheButtonName) {
    struct Case {
        const char* name;
        int number;
    };
    const Case cases[] = {
        {"Item_1", 1},  {"Item_6", 6},  {"Shop_4", 4}, {"Item_0", 0},          {"Item_7", 0},
        {"Item_-2", 0}, {"Item_", 0},   {"Item", 0},   {"Item_3a", 0},         {"Item_ 3", 0},
        {"Item_3_", 0}, {"Item_+3", 0}, {"", 0},       {"Item_4294967299", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(shopsteps::itemNumber(c.name), c.number) << c.name;
}

}  // namespace
