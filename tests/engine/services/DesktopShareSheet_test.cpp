/*
 * Checks that a desktop share succeeds and logs the request's title, while the name found in both
 * the file path and the message stays out of the log.
 */
#include "engine/services/DesktopShareSheet.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(DesktopShareSheetTest, LogsTheTitleOnlyAndCountsAsShown) {
    DesktopShareSheet sheet;
    LogCapture log;
    ShareRequest request{"/data/Asha_story.png",     "", "Our story", "Kids App", "Asha made this",
                         std::string("com.whatsapp")};
    EXPECT_TRUE(sheet.share(request).ok());
    EXPECT_TRUE(log.contains("Share: Kids App"));
    EXPECT_FALSE(log.contains("Asha"));
}

}  // namespace
