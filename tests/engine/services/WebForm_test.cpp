/*
 * Checks the text rules of a web form without sending anything: encode turns name and value pairs
 * into a body, and checkEndpoint and checkPath decide which addresses are accepted.
 */
#include "engine/services/WebForm.h"

#include <gtest/gtest.h>

using engine::WebForm;

TEST(WebFormTest, BodyIsPercentEncodedSoATypedTextCannotAddFields) {
    // The typed & and = become %26 and %3D and so stay inside the Comment value. Text outside
    // ASCII is escaped byte by byte, here two characters of three UTF-8 bytes each.
    EXPECT_EQ(WebForm::encode({{"Comment", "a b&isPaying=1"}, {"language", "हि"}}),
              "Comment=a+b%26isPaying%3D1&language=%E0%A4%B9%E0%A4%BF");
    EXPECT_EQ(WebForm::encode({{"x", "-._*~\n"}}), "x=-._*%7E%0A");
    EXPECT_EQ(WebForm::encode({}), "");
}

TEST(WebFormTest, OnlyPlainHttpsEndpointsAndFixedPathsPass) {
    struct Case {
        const char* endpoint;
        bool ok;
    };
    // A port and a base path are allowed; a user name, a query or a dot-dot step is not.
    for (const Case& c :
         {Case{"https://feedback.example.org", true},
          Case{"https://feedback.example.org:8443/base", true},
          Case{"http://feedback.example.org", false}, Case{"file:///etc/passwd", false},
          Case{"https://user@example.org", false}, Case{"https://example.org/a?b=c", false},
          Case{"https://example.org/../x", false}, Case{"https://exa mple.org", false},
          Case{"https://example.org:80x", false}, Case{"https://", false}, Case{"", false}})
        EXPECT_EQ(bool(WebForm::checkEndpoint(c.endpoint)), c.ok) << c.endpoint;

    EXPECT_TRUE(WebForm::checkPath("/user_review/tarnwickproducts/usercomments.php"));
    for (const char* bad : {"", "user_review", "/a/../b", "/a?b", "/a b", "/a\nb", "/a#b"})
        EXPECT_FALSE(WebForm::checkPath(bad)) << bad;
}
