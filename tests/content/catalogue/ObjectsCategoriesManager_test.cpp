/*
 * Runs the child's picture catalogue against a real stored file, from first creation to damage. A
 * test writes a small fixture as the child's file, or lets the shipped template supply it, and
 * loading turns that file into the nested list of categories, sub-categories and items. Switches
 * are then made by display name and checked twice, in memory and in the file. A relaunch over the
 * same home folder drops the memory, so what is seen after it was really saved. The last test
 * covers the id and name tables alone and needs no home.
 */
#include "content/catalogue/ObjectsCategoriesManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/packs/PhotoAssetBundleManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tests/foundation/storage/StoreRun.h"
#include "tests/support/PlaceServices.h"

namespace {

using storetest::StoreRun;

// Both documents are printed with the same indent and without the XML declaration, so comparing
// two texts compares elements and attributes and not how each file happened to be laid out.
std::string xmlText(const pugi::xml_document& doc) {
    std::ostringstream s;
    doc.save(s, "\t", pugi::format_default | pugi::format_no_declaration);
    return s.str();
}

// A small catalogue: every rule of the play list and the edits has a case in it.
const char* kFixture = R"(<Categaries>
  <Category Name="txt_common_words" isOn="true" VersionName="Part1">
    <SubCategory Name="txt_common" isOn="true">
      <Element Name="Ball" IsObjectShow="true" />
      <Element Name="Ball" IsObjectShow="true" />
      <Element Name="Cup" IsObjectShow="false" />
    </SubCategory>
    <SubCategory Name="txt_objects" isOn="false">
      <Element Name="Key" IsObjectShow="true" />
    </SubCategory>
  </Category>
  <Category Name="txt_Domestic_Animals" isOn="true" VersionName="Part1">
    <SubCategory Name="txt_domestic" isOn="true">
      <Element Name="Cow" IsObjectShow="true" />
    </SubCategory>
  </Category>
  <Category Name="txt_Fruits" isOn="True" VersionName="Part1">
    <SubCategory Name="txt_fruits" isOn="true">
      <Element Name="Apple" IsObjectShow="true" />
    </SubCategory>
  </Category>
  <Category Name="txt_Vegetables" isOn="false" VersionName="Part1">
    <SubCategory Name="txt_vegetables" isOn="true">
      <Element Name="Carrot" IsObjectShow="true" />
    </SubCategory>
  </Category>
  <Category Name="txt_birds" isOn="true" VersionName="Part1">
    <SubCategory Name="txt_birds" isOn="true">
      <Element Name="Owl" IsObjectShow="true" />
    </SubCategory>
  </Category>
  <Category Name="txt_Toys" isOn="false" VersionName="Part1">
    <SubCategory Name="txt_objects" isOn="true">
      <Element Name="Kite" IsObjectShow="true" />
    </SubCategory>
  </Category>
</Categaries>)";

// GoogleTest builds a new object for each test, so each starts from its own home folder with no
// file left by another test.
class CatalogueTest : public ::testing::Test {
  protected:
    CatalogueTest() { launch(); }

    // The old run is destroyed before the new one is built on the same folder; assigning alone
    // would build the second while the first still existed. Both service pointers are replaced
    // here, so references into the catalogue taken before a launch must not be used after it.
    void launch() {
        run.reset();
        run = std::make_unique<StoreRun>(home.path());
        std::tie(photos, catalogue_) =
            testsupport::placeServices<PhotoAssetBundleManager, ObjectsCategoriesManager>(
                *run->engine);
    }
    ObjectsCategoriesManager& catalogue() { return *catalogue_; }
    // The file has to be written before the load, because a child without a file gets a copy of
    // the template instead of these six categories.
    ObjectsCategoriesManager& loadFixture() {
        run->writeXml(kFile, kFixture);
        catalogue().LoadXdocCategories("Child 1");
        return catalogue();
    }
    // The next launch reads the file again.
    ObjectsCategoriesManager& reload() {
        // The new catalogue starts without the switches made so far, so every flag read after this
        // comes from the file.
        launch();
        catalogue().LoadXdocCategories("Child 1");
        return catalogue();
    }
    // Looks up by display name, such as "Fruits", not by the stored id "txt_Fruits". An unknown
    // name throws, which fails the test at once, since there is nothing a reference could point
    // to. The result points into the live list and ends with the next launch.
    const Categories& category(const std::string& name) {
        for (const Categories& c : catalogue().ListOfCategories)
            if (c.Categoryname == name) return c;
        throw std::runtime_error("no category " + name);
    }
    // Gives an empty string when the file does not read, the path matches nothing or the attribute
    // is absent, since pugixml's null nodes yield empty values. The text is copied into the
    // returned string before the document goes out of scope.
    std::string attributeInFile(const std::string& xpath, const char* attribute) {
        auto doc = run->readXml(kFile);
        return doc ? doc->select_node(xpath.c_str()).node().attribute(attribute).value() : "";
    }

    // The child's name followed by "_Categaries.xml"; it must match the "Child 1" handed to the
    // load calls, or the tests would inspect a file the catalogue never touches.
    static constexpr const char* kFile = "Child 1_Categaries.xml";
    // Declared before the run, so it is destroyed after it and the folder's owner outlives
    // everything that works in it.
    testsupport::TempDir home;
    std::unique_ptr<StoreRun> run;
    PhotoAssetBundleManager* photos = nullptr;
    ObjectsCategoriesManager* catalogue_ = nullptr;
};

// With no file in the home, one load call must both create the file and fill the list from it.
TEST_F(CatalogueTest, NewChildGetsAnEncryptedCopyOfTheTemplateAndItsCatalogue) {
    catalogue().LoadXdocCategories("Child 1");

    ASSERT_TRUE(run->has(kFile));
    // Plain XML would begin with an angle bracket, so the first byte is enough to tell that the
    // text was not stored as it is.
    EXPECT_NE(run->rawFile(kFile).front(), '<') << "the file is stored encrypted";
    auto shipped = XMLParser::ParseXML(ObjectsCategoriesManager::kTemplate,
                                       XMLParser::FileLocation::ApplicationResource);
    auto stored = run->readXml(kFile);
    ASSERT_TRUE(shipped && stored);
    EXPECT_EQ(xmlText(*stored), xmlText(*shipped));

    // The tree holds every category, sub-category and item of the template, in order.
    std::vector<std::string> fromTree, fromFile;
    // Each item becomes one line such as "txt_common_words/txt_common/Ball+", with a minus for a
    // hidden one. Ids are used here rather than display names, so the lines can be compared with
    // the file's attributes.
    for (const Categories& c : catalogue().ListOfCategories)
        for (const SubCategories& s : c.ListOfSubCategories)
            for (const Items& i : s.ListOfItemList)
                fromTree.push_back(c.Categorynametag + "/" + s.SubCategorynametag + "/" +
                                   i.ObjectName + (i.IsObjectEnable ? "+" : "-"));
    // Builds the same lines from the template by climbing from each element to its sub-category
    // and category. It applies the exact "true" rule itself and so does not depend on the
    // catalogue's own reading.
    for (const pugi::xpath_node& e : shipped->select_nodes("//Element")) {
        pugi::xml_node s = e.node().parent(), c = s.parent();
        fromFile.push_back(
            std::string(c.attribute("Name").value()) + "/" + s.attribute("Name").value() + "/" +
            e.node().attribute("Name").value() +
            (std::string_view(e.node().attribute("IsObjectShow").value()) == "true" ? "+" : "-"));
    }
    // Comparing whole vectors also catches a lost duplicate, an extra item or a changed order.
    EXPECT_EQ(fromTree, fromFile);
    // Must stop the test on failure, because the loop below indexes positions 0 to 17.
    ASSERT_EQ(catalogue().ListOfCategories.size(), 18u);
    // Only the four built-in categories are available on a fresh install.
    for (std::size_t i = 0; i < 18; ++i)
        EXPECT_EQ(catalogue().ListOfCategories[i].isDownloadedFromAssetBundle, i < 4) << i;
}

TEST_F(CatalogueTest, OnlyTheExactTextTrueReadsAsOnAndWritesAreLowerCase) {
    loadFixture();
    EXPECT_FALSE(category("Fruits").IsCategoryEnable) << "\"True\" reads as off";
    // Index 2 is Cup, the third item, after the two Balls.
    EXPECT_FALSE(category("Common Words").ListOfSubCategories[0].ListOfItemList[2].IsObjectEnable);

    // Switching on replaces the fixture's "True" with "true", the only spelling that a later load
    // reads as on.
    catalogue().EnableDisableCategory("Fruits", true);
    EXPECT_EQ(attributeInFile("//Category[@Name='txt_Fruits']", "isOn"), "true");
    catalogue().EnableDisableCategory("Fruits", false);
    EXPECT_EQ(attributeInFile("//Category[@Name='txt_Fruits']", "isOn"), "false");
}

// The numbers are not positions in the child's file: Birds is the fifth category of the fixture
// but is listed as 6. Nor does the list tell what can be played, since Domestic Animals is in it
// while its Cow is in the play list straight after loading.
TEST_F(CatalogueTest, CategoriesOnButNotAvailableAreListedForTheFirstLoads) {
    // Common Words is available itself; Domestic Animals (2) and Birds (6) are on; Fruits reads
    // off, Vegetables and Toys are off.
    EXPECT_EQ(loadFixture().CurrentActiveCategoryList, "2,6");
    run->writeXml(kFile,
                  "<Categaries><Category Name=\"txt_Toys\" isOn=\"false\" "
                  "VersionName=\"Part1\"/></Categaries>");
    // Loading again on the same catalogue must rebuild the text; a leftover "2,6" would show that
    // the earlier load leaked through.
    catalogue().LoadXdocCategories("Child 1");
    EXPECT_EQ(catalogue().CurrentActiveCategoryList, "");
}

// One change made between loading the fixture and building the play list, with the items that must
// come out of it.
struct PlayListCase {
    const char* what;
    std::function<void(ObjectsCategoriesManager&, PhotoAssetBundleManager&)> change;
    std::vector<std::string> expected;  // "item@bundle" in order
};

class PlayListTest : public CatalogueTest, public ::testing::WithParamInterface<PlayListCase> {};

TEST_P(PlayListTest, HoldsTheShownItemsOfTheOnSubCategoriesOfOnAvailableCategories) {
    ObjectsCategoriesManager& c = loadFixture();
    GetParam().change(c, *photos);
    // The list is built from the flags in memory at this moment, so the change has to come first.
    c.LoadItemListInItemList();
    std::vector<std::string> got;
    for (const DisplayPhotoDetails& d : c.lstOfObject)
        got.push_back(d.PhotoName + "@" + d.PhotoBundle);
    EXPECT_EQ(got, GetParam().expected);
}

// Birds is row 6, at position 5 of the photo table.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayListTest,
    ::testing::Values(
        PlayListCase{"as loaded: Birds is on but not available, Fruits and Toys are off",
                     [](auto&, auto&) {},
                     {"Ball@Common Words", "Ball@Common Words", "Cow@Domestic Animals"}},
        PlayListCase{
            "a download makes its category available at once",
            [](ObjectsCategoriesManager& c, PhotoAssetBundleManager& p) {
                // The photo table's own flag is set before the call, which is given only the
                // position. That position counts from zero, so row 6 is 5.
                p.lstPhotoBundleDataDetails[5].isBundleDownloaded = true;
                c.setSingleBundleIsDownloaded(5);
            },
            {"Ball@Common Words", "Ball@Common Words", "Cow@Domestic Animals", "Owl@birds_pack_1"}},
        PlayListCase{"switching a category off drops its items",
                     [](ObjectsCategoriesManager& c, auto&) {
                         c.EnableDisableCategory("Domestic Animals", false);
                     },
                     {"Ball@Common Words", "Ball@Common Words"}},
        PlayListCase{"a hidden item and one of a sub-category that is off give nothing",
                     [](ObjectsCategoriesManager& c, auto&) {
                         // Key is already shown in the fixture; it stays out because its
                         // sub-category Objects is off, whatever the item's own flag says.
                         c.EnableDisableitems("Common Words", "Objects", "Key", true);
                         // Only the first of the two Balls is switched off, which is why one Ball
                         // remains in the expected list.
                         c.EnableDisableitems("Common Words", "Common", "Ball", false);
                     },
                     {"Ball@Common Words", "Cow@Domestic Animals"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(CatalogueTest, CategorySwitchesReachMemoryAndTheFileAndSurviveAReload) {
    loadFixture();
    catalogue().EnableDisableCategory("Birds", false);
    EXPECT_EQ(attributeInFile("//Category[@Name='txt_birds']", "isOn"), "false");
    EXPECT_FALSE(category("Birds").IsCategoryEnable);

    // Takes display names separated by commas without spaces.
    catalogue().EnableAllCategory("Fruits,Vegetables");
    EXPECT_TRUE(category("Fruits").IsCategoryEnable);
    EXPECT_TRUE(category("Vegetables").IsCategoryEnable);

    // The first entry of the list is the one to keep, so Common Words stays on while Fruits and
    // Vegetables go off. Birds is off from the single switch above, not from this call.
    catalogue().disableAllCategory("Common Words,Fruits,Vegetables");
    for (const auto& [name, on] : std::vector<std::pair<std::string, bool>>{
             {"Common Words", true}, {"Fruits", false}, {"Vegetables", false}, {"Birds", false}})
        EXPECT_EQ(category(name).IsCategoryEnable, on) << name << " in memory";
    reload();
    for (const auto& [name, on] :
         std::vector<std::pair<std::string, bool>>{{"Common Words", true},
                                                   {"Domestic Animals", true},
                                                   {"Fruits", false},
                                                   {"Vegetables", false},
                                                   {"Birds", false}})
        EXPECT_EQ(category(name).IsCategoryEnable, on) << name << " after the reload";
}

// Two separate rules meet here: the catalogue's first category is forced on, and the first entry
// of the list is skipped. With "Domestic Animals,Birds", Common Words comes back on, Domestic
// Animals is left as it was and only Birds goes off.
TEST_F(CatalogueTest, KeepingOnlyTheFirstOnWritesItEvenWhenTheListOmitsIt) {
    loadFixture();
    catalogue().EnableDisableCategory("Common Words", false);
    catalogue().disableAllCategory("Domestic Animals,Birds");
    EXPECT_TRUE(category("Common Words").IsCategoryEnable);
    EXPECT_EQ(attributeInFile("//Category[@Name='txt_common_words']", "isOn"), "true")
        << "memory and file agree on the first category";
    EXPECT_TRUE(category("Domestic Animals").IsCategoryEnable) << "the first listed is skipped";
    // Index 4 is Birds, the fifth category of the fixture.
    EXPECT_FALSE(reload().ListOfCategories[4].IsCategoryEnable);
}

TEST_F(CatalogueTest, NamesTheCatalogueLacksAreSkippedAndLogged) {
    loadFixture();
    engine::LogCapture log;
    catalogue().EnableAllCategory("Vegetables,Dinosaurs");
    EXPECT_TRUE(category("Vegetables").IsCategoryEnable);
    EXPECT_TRUE(log.contains("Dinosaurs"));
    // Without this the message from the first call would satisfy the second check for the same
    // name.
    log.clear();
    // The unknown name stands between two known ones, so Birds going off proves that the rest of
    // the list is still worked through.
    catalogue().disableAllCategory("Common Words,Dinosaurs,Birds");
    EXPECT_FALSE(category("Birds").IsCategoryEnable);
    EXPECT_TRUE(log.contains("Dinosaurs"));
}

// Unlike the category switches, which reach the file at once, item switches stay in memory until
// their category is stored.
TEST_F(CatalogueTest, ItemSwitchesAreSavedOnlyByTheStoreCall) {
    loadFixture();
    catalogue().EnableDisableitems("Domestic Animals", "Domestic", "Cow", false);
    catalogue().EnableDisableitems("Common Words", "Common", "Ball", false);
    EXPECT_TRUE(
        reload().ListOfCategories[1].ListOfSubCategories[0].ListOfItemList[0].IsObjectEnable)
        << "a switch alone is not written";

    // The relaunch above lost both switches, so they are made again before storing.
    catalogue().EnableDisableitems("Domestic Animals", "Domestic", "Cow", false);
    catalogue().EnableDisableitems("Common Words", "Common", "Ball", false);
    // Storing works on one category at a time, so each changed category needs its own call.
    catalogue().storeCategoryForSaveUpdatedItem("Domestic Animals");
    catalogue().storeCategoryForSaveUpdatedItem("Common Words");
    reload();
    EXPECT_FALSE(
        category("Domestic Animals").ListOfSubCategories[0].ListOfItemList[0].IsObjectEnable);
    // Two items of one name: the first one's flag is written to both elements.
    const auto& common = category("Common Words").ListOfSubCategories[0].ListOfItemList;
    EXPECT_FALSE(common[0].IsObjectEnable);
    EXPECT_FALSE(common[1].IsObjectEnable);
}

TEST_F(CatalogueTest, DamagedFileIsKeptAsCorruptLoggedByKindAndMadeAnew) {
    const std::string garbage = "this is not a category file %%";
    // Written without encryption, so the bytes are neither a proper stored file nor XML.
    run->writeRaw(kFile, garbage);
    engine::LogCapture log;
    catalogue().LoadXdocCategories("Child 1");

    const std::string& text = log.text();
    const std::size_t line = text.find(
        "ObjectsCategoriesManager: the child's picture-category file is damaged; it is "
        "kept as <child>_Categaries.xml.corrupt");
    ASSERT_NE(line, std::string::npos) << text;
    // Cuts out only the matched message up to the end of its line, so other log lines do not
    // affect the check. If no newline follows, the cut runs to the end of the log.
    EXPECT_EQ(text.substr(line, text.find('\n', line) - line).find("Child 1"), std::string::npos)
        << "the line never names the child";
    ASSERT_TRUE(run->has(std::string(kFile) + ".corrupt"));
    EXPECT_EQ(run->rawFile(std::string(kFile) + ".corrupt"), garbage);
    ASSERT_TRUE(run->readXml(kFile)) << "a new file from the template";
    // The same load call goes on to read the new file, so the child has the full catalogue without
    // a restart.
    EXPECT_EQ(catalogue().ListOfCategories.size(), 18u);
}

TEST_F(CatalogueTest, CallsOutsideTheirLimitsLogAndChangeNothing) {
    loadFixture();
    const std::string before = run->rawFile(kFile);
    engine::LogCapture log;

    catalogue().storeCategoryForSaveUpdatedItem("Dinosaurs");
    catalogue().setSingleBundleIsDownloaded(-1);
    catalogue().setSingleBundleIsDownloaded(18);
    // One error for each of the three calls: an unknown category, a position below zero and one
    // past the end.
    EXPECT_EQ(log.errorCount(), 3);
    EXPECT_EQ(run->rawFile(kFile), before);

    // An empty catalogue (its file holds no category) has no first category to keep on.
    run->writeXml(kFile, "<Categaries/>");
    catalogue().LoadXdocCategories("Child 1");
    log.clear();
    catalogue().disableAllCategory("Common Words");
    EXPECT_EQ(log.errorCount(), 1);
}

TEST(CatalogueIds, TablesAndTheirDefaults) {
    using M = ObjectsCategoriesManager;
    // The display name cannot be derived from the id's text, so the table has to be asked:
    // "txt_Nature" gives "Natural".
    EXPECT_EQ(M::GetCategoryNameFromId("txt_Nature"), "Natural");
    EXPECT_EQ(M::GetCategoryNameFromId("txt_nature"), "Common Words") << "case counts";
    EXPECT_EQ(M::GetCategoryIDFromName("Clothing"), "txt_Cloths");
    // The fallback is a display name here too, not an id, so a result of "Common Words" means the
    // name was not found.
    EXPECT_EQ(M::GetCategoryIDFromName("Dinosaurs"), "Common Words");
    EXPECT_EQ(M::GetSubCategoryNameFromId("txt_flower"), "Flower");
    // Sub-category ids are matched exactly as well: one added letter turns Flower into the
    // default.
    EXPECT_EQ(M::GetSubCategoryNameFromId("txt_flowers"), "Common");
    // Going from id to name and back only works if each id is in both tables and no two share a
    // name. An id missing from the first would come back as the one for Common Words.
    for (const char* id :
         {"txt_common_words", "txt_Domestic_Animals", "txt_Fruits", "txt_Vegetables",
          "txt_Wild_Animals", "txt_birds", "txt_Sea_Animals", "txt_Toys", "txt_Cloths", "txt_Food",
          "txt_Flowers", "txt_Transport", "txt_Numbers", "txt_Nature", "txt_At_The_House",
          "txt_Instruments", "txt_Mixed_Photos", "txt_Insects"})
        EXPECT_EQ(M::GetCategoryIDFromName(M::GetCategoryNameFromId(id)), id);
}

}  // namespace
