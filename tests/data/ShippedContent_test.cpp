/*
 * Checks the shipped data folder against the item list it is generated from and against the app's
 * own tables. The fixture reads the items and maps each category's display name to its pack or
 * built-in folder; the tests then follow those names to texts, pictures, sound clips, store packs
 * and the category template. Packs are opened on first use and kept for the rest of the test. The
 * tests read the real files and change nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/packs/PhotoAssetBundleManager.h"
#include "engine/delivery/PackBundle.h"
#include "engine/delivery/PackFiles.h"
#include "engine/delivery/PackManifest.h"
#include "engine/media/AudioClip.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Sprite.h"
#include "engine/media/Wav.h"
#include "tests/data/RhymePacks.h"
#include "tests/support/TempDir.h"

// The generated picture content as it ships: made by tools/gen_content.py from
// tools/content/items.tsv during the build.
namespace {

namespace fs = std::filesystem;

// One line of the item list. The category is an id such as txt_common_words, not the display name
// the photo table uses.
struct Item {
    std::string category, sub, name, english, hindi;
    bool phone = false;
};

// Takes columns 0, 1, 2, 4, 5 and 7 of each tab-separated line, counted from 0; columns 3 and 6
// are skipped. A new column has to go at the end, or these indexes must change with it.
std::vector<Item> readItems() {
    std::ifstream in(fs::path(KIDSAPP_SOURCE_DIR) / "tools/content/items.tsv");
    std::vector<Item> items;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string field; std::getline(s, field, '\t');) f.push_back(field);
        // Short lines are padded so that the indexes below exist: a line with six fields gets two
        // empty ones, and its phone flag is false.
        f.resize(8);
        items.push_back({f[0], f[1], f[2], f[4], f[5], f[7] == "phone"});
    }
    return items;
}

// Binary mode keeps image bytes unaltered on platforms that translate line ends. A file that can't
// be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShippedContentTest : public ::testing::Test {
  protected:
    ShippedContentTest() : items(readItems()) {
        // The photo table names each category's pack or built-in folder.
        for (const auto& row : PhotoAssetBundleManager::makePhotoTable()) {
            bundleOf[row.CategoryName] = row.BundleAssetName;
            builtIn[row.CategoryName] = row.isBundleDownloaded;
        }
    }
    // Turns an item's category id into the display name that bundleOf and builtIn are keyed by;
    // looking up the id itself would miss.
    std::string displayName(const Item& it) const {
        return ObjectsCategoriesManager::GetCategoryNameFromId(it.category);
    }
    // Opens a pack once per test and hands out the same object afterwards. A failed open is
    // remembered as null too, so it isn't tried again.
    std::shared_ptr<engine::PackBundle> pack(const std::string& name) {
        if (auto found = packs.find(name); found != packs.end()) return found->second;
        auto opened = engine::PackBundle::open(name, data / "Store" / name);
        return packs[name] = opened ? *opened : nullptr;
    }
    // Gives null when the bytes don't decode, so callers assert on the result before reading its
    // size.
    std::shared_ptr<engine::Texture> picture(const fs::path& file) {
        auto texture = engine::decodeImage(readFile(file), file.string());
        return texture ? *texture : nullptr;
    }
    // Plausible speech or sound: of a length a child waits for, and not silent.
    static void expectPlausible(const std::shared_ptr<const engine::AudioClip>& clip,
                                const std::string& what, double longest) {
        // Stops this helper alone, before the null clip is used; the calling test carries on with
        // its next clip.
        ASSERT_TRUE(clip) << what;
        EXPECT_EQ(clip->sampleRate(), 22050) << what;
        EXPECT_EQ(clip->channels(), 1) << what;
        EXPECT_GT(clip->length(), 0.15) << what;
        EXPECT_LT(clip->length(), longest) << what;
        // The loudest sample in either direction decides, so a clip reaching -0.6 passes and one
        // that stays within 0.3 fails. Channel 0 is enough because the clip is expected to be
        // mono.
        float peak = 0;
        for (std::int64_t f = 0; f < clip->frames(); ++f)
            peak = std::max(peak, std::abs(clip->sample(f, 0)));
        EXPECT_GT(peak, 0.5f) << what << " is (nearly) silent";
    }

    const fs::path data = testsupport::sourceDataDir();
    std::vector<Item> items;
    std::map<std::string, std::string> bundleOf;
    std::map<std::string, bool> builtIn;
    std::map<std::string, std::shared_ptr<engine::PackBundle>> packs;
};

TEST_F(ShippedContentTest, EveryItemHasItsTextInAllThirteenTables) {
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(data / "Locales")) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
        // Only this table is compared with the Hindi column; the other languages are expected to
        // carry the English text for item names.
        const bool hindi = entry.path().filename() == "strings-HI.xml";
        for (const Item& it : items) {
            // A missing entry yields an empty node whose text is "", which then fails against the
            // expected word. The name sits inside single quotes in the query, so it can't contain
            // an apostrophe.
            pugi::xml_node s =
                doc.select_node(("//string[@name='" + it.name + "']").c_str()).node();
            EXPECT_EQ(s.text().get(), hindi ? it.hindi : it.english)
                << it.name << " in " << entry.path().filename();
        }
        ++tables;
    }
    EXPECT_EQ(tables, 13);
}

TEST_F(ShippedContentTest, EveryItemHasAPictureNameClipAndVoiceClip) {
    for (const Item& it : items) {
        const std::string category = displayName(it), bundle = bundleOf[category];
        SCOPED_TRACE(it.name + " of " + category);
        std::shared_ptr<const engine::AudioClip> name, voice;
        // Built-in categories keep pictures as loose files and share two sound packs, while a
        // downloadable category has pictures and both clips in its own pack. An item x thus needs
        // x.webp, or x.jpg inside the pack, and in both cases the clips x and x_Voice.
        if (builtIn[category]) {
            auto texture = picture(data / "Sprites/Gameplay" / bundle / (it.name + ".webp"));
            ASSERT_TRUE(texture);
            EXPECT_EQ(texture->width(), 512);
            EXPECT_EQ(texture->height(), 512);
            name = pack("englishsound_en")->loadClip(it.name).shared();
            voice = pack("objectvoicesbundle")->loadClip(it.name + "_Voice").shared();
        } else {
            ASSERT_TRUE(pack(bundle)) << bundle;
            // Sprites are looked up with their extension, clips without one.
            auto sprite = pack(bundle)->loadSprite(it.name + ".jpg");
            ASSERT_TRUE(sprite);
            EXPECT_EQ(sprite->texture()->width(), 512);
            EXPECT_EQ(sprite->texture()->height(), 512);
            name = pack(bundle)->loadClip(it.name).shared();
            voice = pack(bundle)->loadClip(it.name + "_Voice").shared();
        }
        expectPlausible(name, "name clip", 3.0);
        expectPlausible(voice, "voice clip", 6.0);
    }
}

TEST_F(ShippedContentTest, ThePhoneAnimalsHavePicturesGreyCopiesAndPhoneVoices) {
    int phones = 0;
    for (const Item& it : items) {
        if (!it.phone) continue;
        ++phones;
        SCOPED_TRACE(it.name);
        // The normal and the disabled picture share a file name and differ only by folder.
        for (const char* folder : {"Animals_PhoneMode", "Animals_PhoneMode/Disabled"}) {
            auto texture = picture(data / "Sprites/Gameplay" / folder / (it.name + ".webp"));
            ASSERT_TRUE(texture) << folder;
            EXPECT_EQ(texture->width(), 240);
        }
        expectPlausible(pack("englishsound_en")->loadClip(it.name).shared(), "name clip", 3.0);
        expectPlausible(pack("objectvoicesbundle")->loadClip(it.name + "_Voice_Phone").shared(),
                        "phone voice", 8.0);
    }
    // Needed beside the next check, because zero phone animals would also divide evenly by nine.
    EXPECT_GT(phones, 0);
    EXPECT_EQ(phones % 9, 0);
    for (const auto& entry : fs::directory_iterator(data / "Sprites/Gameplay/Categories")) {
        auto texture = picture(entry.path());
        ASSERT_TRUE(texture) << entry.path();
        EXPECT_EQ(texture->width(), 256);
    }
}

TEST_F(ShippedContentTest, TheSoundPacksComeWithTheAppAndHoldEveryNamedClip) {
    // Pairs of pack and clip name. The clip names are lookup keys, so their spaces, underscores
    // and capitals must stay exactly as they are.
    std::vector<std::pair<std::string, std::string>> named;
    for (const char* clip : {"Hummm_lion", "What is this_lion_1", "What is this_lion_2",
                             "What is this_lion_3", "Hi_rabbit", "its an_rabbit", "its a_rabbit",
                             "What is This_rabbit_1", "What is This_rabbit_2"})
        named.emplace_back("englishsound_en", clip);
    for (int i = 0; i < 4; ++i) named.emplace_back("speechfounder", "Speech_" + std::to_string(i));
    for (const auto& [packName, clip] : named) {
        ASSERT_TRUE(pack(packName)) << packName;
        expectPlausible(pack(packName)->loadClip(clip).shared(), packName + "/" + clip, 12.0);
    }
    for (const char* packName : {"englishsound_en", "speechfounder", "objectvoicesbundle"}) {
        auto manifest = engine::PackManifest::load(data / "Store" / packName);
        ASSERT_TRUE(manifest);
        // Read from the manifest, since merely finding the pack in the data folder doesn't show
        // that it is delivered at install time.
        EXPECT_TRUE(manifest->installTime()) << packName << ": an offline start has every voice";
    }
}

TEST_F(ShippedContentTest, EveryStorePackVerifiesAgainstItsManifest) {
    // Builds the full list of packs that should exist: the sound packs, one for each category that
    // isn't built in, the rhymes and the story video. Being a set, it holds a bundle shared by two
    // categories once.
    std::set<std::string> expected{"englishsound_en", "speechfounder", "objectvoicesbundle"};
    for (const auto& [category, bundle] : bundleOf)
        if (!builtIn[category]) expected.insert(bundle);
    // emplace is used because a string_view doesn't convert to a string implicitly, so insert
    // would not compile.
    for (std::string_view rhyme : testsupport::kRhymePacks) expected.emplace(rhyme);
    expected.insert("tarnwickeducation");  // the story video, fetched on demand
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(data / "Store")) {
        if (!entry.is_directory()) continue;
        found.insert(entry.path().filename().string());
        auto manifest = engine::PackManifest::load(entry.path());
        ASSERT_TRUE(manifest) << entry.path();
        EXPECT_TRUE(manifest->hasSizesAndSums()) << entry.path();
        for (const auto& e : manifest->entries()) {
            // A missing size reads as 0 and so mismatches any file with content; likewise a file
            // that can't be hashed gives "" and mismatches its recorded sum.
            EXPECT_EQ(fs::file_size(entry.path() / e.file), e.size.value_or(0)) << e.file;
            EXPECT_EQ(engine::packfiles::sha256HexOfFile(entry.path() / e.file).valueOr(""),
                      e.sha256)
                << e.file;
        }
    }
    // Comparing whole sets catches both a pack that is absent and a folder nobody expects.
    EXPECT_EQ(found, expected);
}

TEST_F(ShippedContentTest, TheCategoryTemplateKeepsTheCatalogueRules) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((data / "DataFiles/Categaries.xml").c_str()));
    std::vector<std::string> categories;
    std::set<std::string> names;
    const std::set<std::string> subIds{
        "txt_common",     "txt_common_food", "txt_domestic", "txt_objects", "txt_sea", "txt_birds",
        "txt_vegetables", "txt_fruits",      "txt_insects",  "txt_flower",  "txt_wild"};
    // Accepts exactly the lower-case words; "True", "1" or an absent attribute, which reads as "",
    // all fail.
    auto flag = [](const pugi::xml_node& n, const char* a) {
        const std::string v = n.attribute(a).value();
        return v == "true" || v == "false";
    };
    for (const pugi::xpath_node& c : doc.select_nodes("//Category")) {
        const std::string id = c.node().attribute("Name").value();
        categories.push_back(id);
        EXPECT_EQ(std::string(c.node().attribute("VersionName").value()), "Part1") << id;
        EXPECT_TRUE(flag(c.node(), "isOn")) << id;
        // Goes from id to display name and back. An id the table doesn't know can't return as
        // itself, so a misspelt one shows up here.
        EXPECT_EQ(ObjectsCategoriesManager::GetCategoryIDFromName(
                      ObjectsCategoriesManager::GetCategoryNameFromId(id)),
                  id)
            << "an id of the table";
        // The leading dot keeps the search below the current node; without it each category would
        // visit the subcategories of the whole document.
        for (const pugi::xpath_node& s : c.node().select_nodes(".//SubCategory")) {
            EXPECT_TRUE(subIds.count(s.node().attribute("Name").value())) << id;
            EXPECT_TRUE(flag(s.node(), "isOn"));
            for (const pugi::xpath_node& e : s.node().select_nodes(".//Element")) {
                EXPECT_TRUE(flag(e.node(), "IsObjectShow"));
                // The set lives outside the loops, so a name used in two different categories is
                // caught as well as one repeated within a subcategory.
                EXPECT_TRUE(names.insert(e.node().attribute("Name").value()).second)
                    << "item names are unique";
            }
        }
    }
    // Must stop the test on a wrong count, since front below is undefined on an empty list.
    ASSERT_EQ(categories.size(), 18u);
    EXPECT_EQ(categories.front(), "txt_common_words") << "the one category always available";
    EXPECT_EQ(names.size(), items.size());
}

}  // namespace
