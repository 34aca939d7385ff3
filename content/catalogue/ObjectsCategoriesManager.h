#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/Categories.h"
#include "content/catalogue/DisplayPhotoDetails.h"
#include "foundation/screens/Singleton.h"
#include "foundation/storage/DataFileKeeper.h"

// The current child's picture catalogue: categories, their sub-categories and items, kept in
// memory and in the child's encrypted file "<child>_Categaries.xml", which starts as a copy of
// the template "DataFiles/Categaries". It marks which categories are available from the photo
// table, applies the switches of the picker and the customisation screens, and builds picture
// mode's play list. Categories are addressed by their display names.
class ObjectsCategoriesManager : public Singleton<ObjectsCategoriesManager> {
  public:
    static constexpr const char* kTemplate = "DataFiles/Categaries";
    static constexpr const char* kRoot = "Categaries";  // the template's root element

    std::string CategoriesXml_Name = "Categaries.xml";
    std::unique_ptr<pugi::xml_document> xdoc_categories;
    bool isDeleteFile = false;
    std::vector<Categories> ListOfCategories;
    std::vector<DisplayPhotoDetails> lstOfObject;
    std::string SelectedCustomizeCategory;
    std::string CurrentActiveCategoryList;

    // Loading and availability.
    void LoadXdocCategories(const std::string& currentChildName);
    void LoadCategoryXmlFromResource();
    void FetchXdocDetailsInClass();
    bool isAssetDownloadSuccessfully(const std::string& Categoryname,
                                     const std::string& VersionName) const;
    int CurrentCategroryBundleFromPhotoBundle(const std::string& Categoryname) const;
    void setIsDownloadFromAssetBundle();
    void setSingleBundleIsDownloaded(int lstPhotoBundleIndex);

    // The id tables; unknown ids give "Common Words" and "Common".
    static std::string GetCategoryNameFromId(std::string_view txtID);
    static std::string GetCategoryIDFromName(std::string_view txtName);
    static std::string GetSubCategoryNameFromId(std::string_view txtID);

    void LoadItemListInItemList();

    // Edits; all but EnableDisableitems write the file at once.
    void EnableDisableCategory(const std::string& categoryname, bool Value);
    void EnableAllCategory(const std::string& avaliableCategory);
    void disableAllCategory(const std::string& avaliableCategory);
    void EnableDisableitems(const std::string& Category, const std::string& SubCategory,
                            const std::string& item, bool isOn);
    void storeCategoryForSaveUpdatedItem(const std::string& category);
    void SaveCategoryXML();

  protected:
    void start() override {}
    void onApplicationQuit() override;

  private:
    Categories* firstCategoryNamed(std::string_view name);
    // The listed display names that the catalogue holds; the others are logged and skipped.
    std::vector<std::string> namesInCatalogue(const std::string& list, const char* operation);
    DataFileKeeper keeper_{"ObjectsCategoriesManager"};
};
