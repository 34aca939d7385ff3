#include "engine/services/LinkOpener.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/FakeLinkOpener.h"

using namespace engine;

namespace {

struct LinkCase {
    std::string url;
    bool opened;
};

class LinkOpenerSchemeTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkOpenerSchemeTest, OnlyStoreAndSecureWebLinksGetThrough) {
    const LinkCase& c = GetParam();
    FakeLinkOpener opener;
    LogCapture log;
    Status s = opener.open(c.url);
    EXPECT_EQ(s.ok(), c.opened) << c.url;
    EXPECT_EQ(opener.opened.size(), c.opened ? 1u : 0u);
    EXPECT_EQ(log.errorCount(), c.opened ? 0 : 1);
}

// The match is exact: capitals, a leading space or a longer word such as marketplace all fail, and
// a newline later in the link refuses it even after a good start.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkOpenerSchemeTest,
    ::testing::Values(LinkCase{"market://details?id=x", true}, LinkCase{"https://x", true},
                      LinkCase{"http://x", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"", false},
                      LinkCase{"https:", false}, LinkCase{"HTTPS://x", false},
                      LinkCase{" https://x", false}, LinkCase{"https://x\n--help", false},
                      LinkCase{"marketplace://x", false}));

TEST(LinkOpenerTest, RefusalIsLoggedWithoutTheLink) {
    FakeLinkOpener opener;
    LogCapture log;
    EXPECT_FALSE(opener.open("file:///home/child/secret.txt").ok());
    EXPECT_FALSE(log.contains("secret"));
}

}  // namespace
