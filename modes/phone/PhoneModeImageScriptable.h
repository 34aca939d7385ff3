#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "modes/phone/List_AnimalDetail.h"

// The toy phone's animal list, a shipped XML asset ("Prefabs/GameMode/PhoneMode/Animals"):
//   <PhoneModeImageScriptable>
//     <List_AnimalDetail AnimalName="Cow" enable_AnimalImage="…/Cow"
//                        disable_AnimalImage="…/Disabled/Cow"/>
//   </PhoneModeImageScriptable>
class PhoneModeImageScriptable {
  public:
    std::vector<List_AnimalDetail> lstAnimalData;

    // The asset at that resource path of the running engine; a missing file, bad XML, another
    // root, an element of another kind, an empty or repeated name, or a picture path that is
    // missing or not named after its animal is an error naming the file and line.
    static engine::Result<std::shared_ptr<const PhoneModeImageScriptable>> load(
        const std::string& path);
    // The same from text already read; `source` names it in errors.
    static engine::Result<std::shared_ptr<const PhoneModeImageScriptable>> parse(
        std::string_view text, std::string_view source);

    // The first record of that name; none when the list has none.
    const List_AnimalDetail* find(std::string_view animalName) const;
};
