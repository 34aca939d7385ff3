/*
 * Keeps two copies of a child's picture switches in step: the XML document, which is what gets
 * written, and the plain list that the rest of the code reads. Loading must come first, since it
 * parses the child's file or the template, builds the list from it and then marks availability
 * from the photo manager's table. The edits match document elements to list entries through the
 * two id tables and save after changing the document. Item switches are the exception: they change
 * the list alone until they are stored for their category. The play list is a snapshot, so it has
 * to be rebuilt after an edit or a download.
 */
#include "content/catalogue/ObjectsCategoriesManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "content/packs/PhotoAssetBundleManager.h"
#include "engine/core/Log.h"
#include "foundation/profiles/ChildFileNames.h"
#include "foundation/storage/DataFileKeeper.h"
#include "foundation/storage/XMLParser.h"

namespace {

using Location = XMLParser::FileLocation;

constexpr const char* kLog = "ObjectsCategoriesManager: ";

// Category id in the file, display name (also the photo table's category name).
constexpr std::array<std::pair<const char*, const char*>, 18> kCategoryIds{{
    {"txt_common_words", "Common Words"},
    {"txt_Domestic_Animals", "Domestic Animals"},
    {"txt_Fruits", "Fruits"},
    {"txt_Vegetables", "Vegetables"},
    {"txt_Wild_Animals", "Wild Animals"},
    {"txt_birds", "Birds"},
    {"txt_Sea_Animals", "Sea Animals"},
    {"txt_Toys", "Toys"},
    {"txt_Cloths", "Clothing"},
    {"txt_Food", "Food"},
    {"txt_Flowers", "Flowers"},
    {"txt_Transport", "Transport"},
    {"txt_Numbers", "Numbers"},
    {"txt_Nature", "Natural"},
    {"txt_At_The_House", "In The House"},
    {"txt_Instruments", "Musical Instruments"},
    {"txt_Mixed_Photos", "Mixed Photos"},
    {"txt_Insects", "Insects"},
}};

// Kept apart from the category ids because the two sets differ in spelling and case: "txt_fruits"
// is a sub-category id, while "txt_Fruits" is a category id. Looking an id up in the wrong table
// usually ends in the fallback name.
constexpr std::array<std::pair<const char*, const char*>, 11> kSubCategoryIds{{
    {"txt_common", "Common"},
    {"txt_common_food", "Common Food"},
    {"txt_domestic", "Domestic"},
    {"txt_objects", "Objects"},
    {"txt_sea", "Sea"},
    {"txt_birds", "Birds"},
    {"txt_vegetables", "Vegetables"},
    {"txt_fruits", "Fruits"},
    {"txt_insects", "Insects"},
    {"txt_flower", "Flower"},
    {"txt_wild", "Wild"},
}};

// Besides being the fallback name, this is the text that marks a category as built in, so changing
// it also changes which category counts as available without a download.
constexpr const char* kDefaultCategory = "Common Words";
constexpr const char* kDefaultSubCategory = "Common";

// Only the exact text "true" reads as on.
bool isOn(const pugi::xml_node& node, const char* attribute) {
    // The string_view makes this a comparison of text; two plain char pointers would be compared
    // by address. A missing attribute yields an empty text and so reads as off, as do "True" and
    // "1".
    return std::string_view(node.attribute(attribute).value()) == "true";
}

// The node is a light handle, so passing it by value still changes the document it belongs to. The
// attribute is added when the element lacks it, and the two words written are the ones isOn tells
// apart.
void setFlag(pugi::xml_node node, const char* attribute, bool on) {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a) a = node.append_attribute(attribute);
    a.set_value(on ? "true" : "false");
}

// Elements of a name among all descendants, in document order.
std::vector<pugi::xml_node> descendants(const pugi::xml_node& root, const char* name) {
    // The leading ".//" keeps the search below the given node; a bare "//" would search the whole
    // document and give each category the sub-categories of all the others. The returned handles
    // point into the document and are valid only while it lives.
    std::vector<pugi::xml_node> out;
    for (const pugi::xpath_node& n : root.select_nodes((std::string(".//") + name).c_str())) {
        out.push_back(n.node());
    }
    return out;
}

// Keeps empty parts and does not trim: "Fruits,,Toys" gives "Fruits", "" and "Toys", and an empty
// text gives one empty part. The result therefore has at least one element, and a space after a
// comma becomes part of the name.
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> out;
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = text.find(',', begin);
        // With no comma left, npos minus begin is still a huge count, which substr cuts at the end
        // of the text, so the last part needs no separate case.
        out.push_back(text.substr(begin, comma - begin));
        if (comma == std::string::npos) return out;
        begin = comma + 1;
    }
}

// Hands out the manager's live table, not a copy, so download marks are read as they stand at the
// call. Null means there is no photo manager, and callers then treat the table as having no rows.
const std::vector<PhotoDownloadAssetBundleDetails>* photoTable() {
    PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    return photos ? &photos->lstPhotoBundleDataDetails : nullptr;
}

}  // namespace

// ---- loading ----

void ObjectsCategoriesManager::LoadXdocCategories(const std::string& currentChildName) {
    // Goes back to false only when the child's own file is read below, so it stays true when the
    // template is used or no file name can be made.
    isDeleteFile = true;
    // The former child's document and lists go before anything can fail. After a failed load the
    // document is null, which keeps later saves from writing one child's choices into another
    // child's file.
    xdoc_categories.reset();
    ListOfCategories.clear();
    lstOfObject.clear();
    auto fileName = ChildFileNames::categoriesFile(currentChildName);
    if (!fileName) {
        engine::Log::error(std::string(kLog) +
                           "no catalogue for this child: " + fileName.error().message);
        return;
    }
    // Set before the read because the template path and every later save take the target file from
    // this member.
    CategoriesXml_Name = *fileName;

    // The shared bad-file rules: a damaged file is set aside (never over an earlier copy), one
    // that cannot be read is left untouched and unwritten for the run, another root is damage.
    DataFileKeeper::Read read =
        keeper_.read(CategoriesXml_Name, kRoot, "the child's picture-category file");
    if (read.document) {
        xdoc_categories = std::move(read.document);
        isDeleteFile = false;
        CurrentActiveCategoryList.clear();
        FetchXdocDetailsInClass();
        return;
    }
    LoadCategoryXmlFromResource();
}

// Starts a catalogue from the template for the file named in CategoriesXml_Name, so that name must
// be set first. If the template cannot be parsed, the document and the lists stay as the caller
// left them.
void ObjectsCategoriesManager::LoadCategoryXmlFromResource() {
    auto shipped = XMLParser::ParseXML(kTemplate, Location::ApplicationResource);
    if (!shipped) {
        engine::Log::error(std::string(kLog) + "the template " + kTemplate + " is unusable");
        return;
    }
    // A file kept as found is not written: this run goes on with the template in memory.
    if (!keeper_.isKeptAsFound(CategoriesXml_Name) && keeper_.save(*shipped, CategoriesXml_Name)) {
        // After a successful save the document is read back from the child's file, so the run
        // works on what was stored.
        xdoc_categories = XMLParser::ParseXML(CategoriesXml_Name, Location::PersistantResource,
                                              true, XMLParser::kNoDirectory);
    }
    // Reached with no document when the save was not allowed, failed, or could not be read back;
    // the template then serves from memory. The move comes last because the save above still needs
    // the parsed template.
    if (!xdoc_categories) xdoc_categories = std::move(shipped);
    CurrentActiveCategoryList.clear();
    FetchXdocDetailsInClass();
}

// Appends to ListOfCategories and CurrentActiveCategoryList without emptying them, so both must be
// cleared first or a second call would double every category.
void ObjectsCategoriesManager::FetchXdocDetailsInClass() {
    if (!xdoc_categories) return;
    for (const pugi::xml_node& c : descendants(*xdoc_categories, "Category")) {
        Categories category;
        category.Categorynametag = c.attribute("Name").value();
        category.Categoryname = GetCategoryNameFromId(category.Categorynametag);
        category.IsCategoryEnable = isOn(c, "isOn");
        category.VersionName = c.attribute("VersionName").value();
        category.isDownloadedFromAssetBundle =
            isAssetDownloadSuccessfully(category.Categoryname, category.VersionName);
        // Collects the table ids of categories that are switched on but not built in. The table's
        // download marks are applied only after the loop, so a category whose pack is already
        // downloaded is listed too. One without a table row gives -1 and is left out.
        if (category.IsCategoryEnable && !category.isDownloadedFromAssetBundle) {
            const int id = CurrentCategroryBundleFromPhotoBundle(category.Categoryname);
            if (id >= 0) CurrentActiveCategoryList += std::to_string(id) + ",";
        }
        for (const pugi::xml_node& s : descendants(c, "SubCategory")) {
            SubCategories sub;
            sub.SubCategorynametag = s.attribute("Name").value();
            sub.SubCategoryname = GetSubCategoryNameFromId(sub.SubCategorynametag);
            sub.IsSubCategoryEnable = isOn(s, "isOn");
            for (const pugi::xml_node& e : descendants(s, "Element")) {
                sub.ListOfItemList.push_back(
                    Items{e.attribute("Name").value(), isOn(e, "IsObjectShow")});
            }
            category.ListOfSubCategories.push_back(std::move(sub));
        }
        ListOfCategories.push_back(std::move(category));
    }
    // Drops the closing comma: ids 3 and 7 build "3,7,", which becomes "3,7". Any entry is at
    // least one digit and a comma, so a shorter text means nothing was added.
    if (CurrentActiveCategoryList.size() >= 2) CurrentActiveCategoryList.pop_back();
    if (!ListOfCategories.empty()) setIsDownloadFromAssetBundle();
}

// Answers only for built-in content, without asking the photo table. An id missing from the table
// is displayed as "Common Words", so with "Part1" it passes as well.
bool ObjectsCategoriesManager::isAssetDownloadSuccessfully(const std::string& Categoryname,
                                                           const std::string& VersionName) const {
    return Categoryname.find(kDefaultCategory) != std::string::npos && VersionName == "Part1";
}

// Takes the first row with this name whatever its version, and gives -1 when no row matches or
// there is no table. The result is the row's Bundle_Id, not its position.
int ObjectsCategoriesManager::CurrentCategroryBundleFromPhotoBundle(
    const std::string& Categoryname) const {
    if (const auto* table = photoTable()) {
        for (const PhotoDownloadAssetBundleDetails& row : *table) {
            if (row.CategoryName == Categoryname) return row.Bundle_Id;
        }
    }
    return -1;
}

// Name and version must both match, so a row for another version of the category does not make it
// available. Built-in categories are skipped so that a row cannot switch them off, and a category
// without a row keeps its value.
void ObjectsCategoriesManager::setIsDownloadFromAssetBundle() {
    const auto* table = photoTable();
    if (!table) return;
    for (Categories& category : ListOfCategories) {
        if (category.isDownloadedFromAssetBundle) continue;
        auto row = std::find_if(table->begin(), table->end(), [&](const auto& r) {
            return r.CategoryName == category.Categoryname &&
                   r.BundleVersionName == category.VersionName;
        });
        if (row != table->end()) category.isDownloadedFromAssetBundle = row->isBundleDownloaded;
    }
}

// Expects a position in the photo table, not a Bundle_Id. It refreshes one category after its row
// changes, which spares a reload of the catalogue; the play list is not rebuilt here.
void ObjectsCategoriesManager::setSingleBundleIsDownloaded(int lstPhotoBundleIndex) {
    const auto* table = photoTable();
    if (!table || lstPhotoBundleIndex < 0 ||
        lstPhotoBundleIndex >= static_cast<int>(table->size())) {
        engine::Log::error(std::string(kLog) + "no photo-table row at position " +
                           std::to_string(lstPhotoBundleIndex));
        return;
    }
    const PhotoDownloadAssetBundleDetails& row = (*table)[lstPhotoBundleIndex];
    if (Categories* category = firstCategoryNamed(row.CategoryName)) {
        category->isDownloadedFromAssetBundle = row.isBundleDownloaded;
    }
}

// ---- id tables ----

std::string ObjectsCategoriesManager::GetCategoryNameFromId(std::string_view txtID) {
    // The match is exact and case-sensitive: "txt_Cloths" gives "Clothing", while "txt_cloths"
    // falls through to the default.
    for (const auto& [id, name] : kCategoryIds) {
        if (txtID == id) return name;
    }
    return kDefaultCategory;
}

std::string ObjectsCategoriesManager::GetCategoryIDFromName(std::string_view txtName) {
    for (const auto& [id, name] : kCategoryIds) {
        if (txtName == name) return id;
    }
    // Not an id, so a look-up by it finds no element.
    return kDefaultCategory;
}

std::string ObjectsCategoriesManager::GetSubCategoryNameFromId(std::string_view txtID) {
    for (const auto& [id, name] : kSubCategoryIds) {
        if (txtID == id) return name;
    }
    return kDefaultSubCategory;
}

// ---- play list ----

void ObjectsCategoriesManager::LoadItemListInItemList() {
    // An item gets in only when its category is on and available, its sub-category is on and the
    // item itself is on. Switching a category off therefore hides its items without losing their
    // own switches.
    lstOfObject.clear();
    PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    for (const Categories& category : ListOfCategories) {
        if (!category.IsCategoryEnable || !category.isDownloadedFromAssetBundle) continue;
        const std::string bundle =
            photos ? photos->getBundleName(category.Categoryname, category.VersionName) : "";
        for (const SubCategories& sub : category.ListOfSubCategories) {
            if (!sub.IsSubCategoryEnable) continue;
            for (const Items& item : sub.ListOfItemList) {
                if (item.IsObjectEnable) lstOfObject.emplace_back(item.ObjectName, bundle);
            }
        }
    }
}

// ---- edits ----

Categories* ObjectsCategoriesManager::firstCategoryNamed(std::string_view name) {
    // With duplicate names the first one wins. The pointer goes into ListOfCategories, so it must
    // not be kept across a reload.
    auto found = std::find_if(ListOfCategories.begin(), ListOfCategories.end(),
                              [&](const Categories& c) { return c.Categoryname == name; });
    return found == ListOfCategories.end() ? nullptr : &*found;
}

std::vector<std::string> ObjectsCategoriesManager::namesInCatalogue(const std::string& list,
                                                                    const char* operation) {
    // Order and repeats are kept. Each returned name has an entry in the list, which is why
    // EnableAllCategory can use the found pointer without a null check.
    std::vector<std::string> out;
    for (std::string& name : splitAtCommas(list)) {
        if (firstCategoryNamed(name)) {
            out.push_back(std::move(name));
        } else {
            engine::Log::error(std::string(kLog) + operation +
                               ": the catalogue has no category \"" + name + "\"; skipped");
        }
    }
    return out;
}

void ObjectsCategoriesManager::EnableDisableCategory(const std::string& categoryname, bool Value) {
    // An unknown name gives a text that matches no element, so neither the document nor the list
    // changes, though the file is still saved.
    const std::string id = GetCategoryIDFromName(categoryname);
    if (xdoc_categories) {
        for (pugi::xml_node c : descendants(*xdoc_categories, "Category")) {
            if (c.attribute("Name").value() == id) setFlag(c, "isOn", Value);
        }
        SaveCategoryXML();
    }
    for (Categories& category : ListOfCategories) {
        if (category.Categoryname == categoryname) category.IsCategoryEnable = Value;
    }
}

void ObjectsCategoriesManager::EnableAllCategory(const std::string& avaliableCategory) {
    const std::vector<std::string> names = namesInCatalogue(avaliableCategory, "EnableAllCategory");
    // The list is updated even without a document; the switches then last only for this run.
    // Categories that are not named keep their state.
    for (const std::string& name : names) firstCategoryNamed(name)->IsCategoryEnable = true;
    if (!xdoc_categories) return;
    for (pugi::xml_node c : descendants(*xdoc_categories, "Category")) {
        const std::string display = GetCategoryNameFromId(c.attribute("Name").value());
        if (std::find(names.begin(), names.end(), display) != names.end()) {
            setFlag(c, "isOn", true);
        }
    }
    SaveCategoryXML();
}

void ObjectsCategoriesManager::disableAllCategory(const std::string& avaliableCategory) {
    // Both are needed below: front() on an empty list is undefined, and the document is
    // dereferenced.
    if (ListOfCategories.empty() || !xdoc_categories) {
        engine::Log::error(std::string(kLog) + "disableAllCategory: the catalogue is empty");
        return;
    }
    const std::vector<std::string> listed = splitAtCommas(avaliableCategory);
    // Keeps the catalogue from ending up with everything off. With Common Words first and "Common
    // Words,Fruits" listed, Common Words is on, Fruits goes off and an unlisted Toys keeps its
    // state.
    Categories& first = ListOfCategories.front();
    first.IsCategoryEnable = true;
    const std::string firstName = first.Categoryname;
    // The first listed name is skipped: in use it is the first category's own name.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        Categories* category = firstCategoryNamed(listed[i]);
        if (!category) {
            engine::Log::error(std::string(kLog) +
                               "disableAllCategory: the catalogue has no "
                               "category \"" +
                               listed[i] + "\"; skipped");
            continue;
        }
        names.push_back(listed[i]);
        if (i > 0) category->IsCategoryEnable = false;
    }
    // The first category is on in memory, so its element says so too, listed or not.
    names.push_back(firstName);
    for (pugi::xml_node c : descendants(*xdoc_categories, "Category")) {
        const std::string display = GetCategoryNameFromId(c.attribute("Name").value());
        if (std::find(names.begin(), names.end(), display) != names.end()) {
            // Elements outside the names are left alone; of those inside, only the ones that show
            // the first category's name are written as on.
            setFlag(c, "isOn", display == firstName);
        }
    }
    SaveCategoryXML();
}

// Changes memory only, so several items can be switched before one call of
// storeCategoryForSaveUpdatedItem writes them. An unknown category, sub-category or item is
// ignored without a log entry.
void ObjectsCategoriesManager::EnableDisableitems(const std::string& Category,
                                                  const std::string& SubCategory,
                                                  const std::string& item, bool isOn) {
    Categories* category = firstCategoryNamed(Category);
    if (!category) return;
    for (SubCategories& sub : category->ListOfSubCategories) {
        if (sub.SubCategoryname != SubCategory) continue;
        for (Items& it : sub.ListOfItemList) {
            if (it.ObjectName == item) {
                it.IsObjectEnable = isOn;
                return;
            }
        }
        // Ends the search at the first sub-category of that name, even when it does not hold the
        // item.
        return;
    }
}

// Copies the item switches of one category from the list into the document, then writes the whole
// document. Item edits made in other categories stay in memory until they are stored under their
// own category.
void ObjectsCategoriesManager::storeCategoryForSaveUpdatedItem(const std::string& category) {
    const Categories* found = firstCategoryNamed(category);
    if (!found || !xdoc_categories) {
        engine::Log::error(std::string(kLog) +
                           "storeCategoryForSaveUpdatedItem: the catalogue "
                           "has no category \"" +
                           category + "\"; nothing is written");
        return;
    }
    for (const pugi::xml_node& c : descendants(*xdoc_categories, "Category")) {
        if (GetCategoryNameFromId(c.attribute("Name").value()) != category) continue;
        for (const pugi::xml_node& s : descendants(c, "SubCategory")) {
            const std::string subName = GetSubCategoryNameFromId(s.attribute("Name").value());
            auto sub =
                std::find_if(found->ListOfSubCategories.begin(), found->ListOfSubCategories.end(),
                             [&](const SubCategories& x) { return x.SubCategoryname == subName; });
            // A sub-category or item with no counterpart in the list keeps the value it has in the
            // document.
            if (sub == found->ListOfSubCategories.end()) continue;
            for (pugi::xml_node e : descendants(s, "Element")) {
                auto item = std::find_if(
                    sub->ListOfItemList.begin(), sub->ListOfItemList.end(),
                    [&](const Items& x) { return x.ObjectName == e.attribute("Name").value(); });
                if (item != sub->ListOfItemList.end()) {
                    setFlag(e, "IsObjectShow", item->IsObjectEnable);
                }
            }
        }
    }
    SaveCategoryXML();
}

void ObjectsCategoriesManager::SaveCategoryXML() {
    if (!xdoc_categories) return;
    // A parent's choice that cannot be written now (a full disk) is written at the next save or
    // at quit; a file kept as found is never written (both logged).
    (void)keeper_.save(*xdoc_categories, CategoriesXml_Name,
                       DataFileKeeper::OnFailure::KeepPending);
}

void ObjectsCategoriesManager::onApplicationQuit() {
    // The order matters: a retry is made only when a write is waiting, and the error is logged
    // only when that retry fails too.
    if (!keeper_.hasPending() || keeper_.retryPending()) return;
    engine::Log::error(std::string(kLog) +
                       "the picture categories could not be written before quitting; the last "
                       "change is lost");
}
