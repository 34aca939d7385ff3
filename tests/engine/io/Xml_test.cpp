/*
 * Checks the XML helpers: error messages that start with source and line, refusal of document type
 * declarations, entity decoding, writing a tree back to text, a depth test, and turning a byte
 * offset into a line. The input is text passed straight to the functions, so the source name given
 * to parseXml is just a label that shows up in messages. A failed parse has to return an error,
 * and the first test also requires the same message in the log.
 */
#include "engine/io/Xml.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(Xml, ParseErrorsNameTheSourceAndLine) {
    struct Case {
        const char* text;
        const char* expectedPrefix;
    };
    const Case cases[] = {
        {"<Popup>\n  <Button name=\"Ok\">\n  <Label text=\"unclosed>\n</Popup>",
         "Prefabs/Popup.xml:3: "},
        {"<Popup>\n  <Button>\n</Popup>\n", "Prefabs/Popup.xml:3: "},
        {"<Popup>\n\n\n\n  <Label size=12 />\n</Popup>", "Prefabs/Popup.xml:5: "},
        {"<Popup", "Prefabs/Popup.xml:1: "},
        {"", "Prefabs/Popup.xml:1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        auto parsed = parseXml(c.text, "Prefabs/Popup.xml");
        ASSERT_FALSE(parsed);
        // rfind from position 0 can match only at the very start, so this is a starts-with test.
        EXPECT_EQ(parsed.error().message.rfind(c.expectedPrefix, 0), 0u) << parsed.error().message;
        EXPECT_GT(parsed.error().message.size(), std::string(c.expectedPrefix).size());
        EXPECT_EQ(log.errorCount(), 1);
        EXPECT_TRUE(log.contains(parsed.error().message));
    }
}

TEST(Xml, DocumentTypeDeclarationsAreRefused) {
    // An external DTD, an external entity, and entities that expand into one another. All need a
    // DOCTYPE, so refusing the declaration itself covers them without looking at what it contains.
    const char* cases[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE data SYSTEM \"http://example.invalid/x.dtd\">\n"
        "<data/>",
        "<?xml version=\"1.0\"?>\n\n<!DOCTYPE data [\n <!ENTITY file SYSTEM "
        "\"file:///etc/passwd\">\n"
        "]>\n<data>&file;</data>",
        "<!DOCTYPE lol [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><lol>&b;</lol>",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        LogCapture log;
        auto parsed = parseXml(text, "DataFiles/UserData.xml");
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.error().message.find("document type declarations are not allowed"),
                  std::string::npos)
            << parsed.error().message;
        EXPECT_EQ(parsed.error().message.rfind("DataFiles/UserData.xml:", 0), 0u);
    }
    LogCapture log;
    // The declaration is on the second line of the first case, and the message has to point there.
    EXPECT_EQ(parseXml(cases[0], "x.xml").error().message.rfind("x.xml:2: ", 0), 0u);
}

TEST(Xml, UnknownEntitiesStayText) {
    // &file; is not predefined and stays as written, while &amp; and the numeric reference are
    // decoded. U+0915 becomes the three UTF-8 bytes E0 A4 95.
    auto parsed = parseXml("<data>&file; &amp; &#x915;</data>", "x.xml");
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_STREQ((*parsed)->child("data").child_value(), "&file; & \xE0\xA4\x95");
}

TEST(Xml, WrittenTextIsIndentedUtf8AndParsesBack) {
    // The leading bytes EF BB BF are a UTF-8 byte order mark. It is accepted here and does not
    // appear in the written text.
    auto parsed = parseXml(
        "\xEF\xBB\xBF<Locale lang=\"HI\"><String key=\"hello\">नमस्ते</String></Locale>", "x.xml");
    ASSERT_TRUE(parsed) << parsed.error().message;

    const std::string text = xmlToString(**parsed);
    EXPECT_EQ(text,
              "<?xml version=\"1.0\"?>\n<Locale lang=\"HI\">\n\t<String "
              "key=\"hello\">नमस्ते</String>\n</Locale>\n");
    EXPECT_EQ(xmlToString(**parsed, false),
              "<Locale lang=\"HI\">\n\t<String key=\"hello\">नमस्ते</String>\n</Locale>\n");

    auto again = parseXml(text, "x.xml");
    ASSERT_TRUE(again);
    EXPECT_STREQ((*again)->child("Locale").child("String").child_value(), "नमस्ते");
}

// Puts inner inside depth elements: nested(2, "x") gives <a><a>x</a></a>.
std::string nested(int depth, const std::string& inner = "") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

TEST(Xml, DepthIsMeasuredOnAnyTreeWithoutRecursion) {
    struct Case {
        std::string text;
        int maxDepth;
        bool deeper;
    };
    // A level is an element: a lone root has depth 1, and the text inside 32 elements does not
    // make a 33rd. A tree exactly at the limit is not deeper than it. The nested(40) branch sits
    // below r and t, so it reaches level 42.
    const Case cases[] = {
        {"<UserData />", 1, false},
        {"<ChildUser><Prefference><isSoundEnabled Value=\"0\" /></Prefference></ChildUser>", 3,
         false},
        {"<ChildUser><Prefference><isSoundEnabled Value=\"0\" /></Prefference></ChildUser>", 2,
         true},
        {nested(32, "text"), 32, false},
        {nested(33), 32, true},
        // The deep branch comes after a shallow sibling and is followed by another.
        {"<r><s/><t>" + nested(40) + "</t><u/></r>", 32, true},
        {"<r><s><t/></s><s><t/></s></r><!-- after -->", 3, false},
        // Far deeper than a recursive walk could take.
        {nested(200000), 32, true},
    };
    for (const Case& c : cases) {
        // Cut short because the largest case is 1.4 million characters: 200000 pairs of tags at 7
        // characters each.
        SCOPED_TRACE(c.text.substr(0, 60));
        auto parsed = parseXml(c.text, "x.xml");
        ASSERT_TRUE(parsed);
        EXPECT_EQ(xmlDeeperThan(**parsed, c.maxDepth), c.deeper);
    }
}

TEST(Xml, LineOfOffset) {
    struct Case {
        const char* text;
        std::ptrdiff_t offset;
        int line;
    };
    const Case cases[] = {
        {"", 0, 1},        {"abc", 2, 1},     {"a\nb", 1, 1},  {"a\nb", 2, 2},
        {"a\nb\nc", 4, 3}, {"a\nb\n", 99, 3}, {"a\nb", -5, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineOfOffset(c.text, c.offset), c.line) << c.text << " @" << c.offset;
    }
}

}  // namespace
}  // namespace engine
