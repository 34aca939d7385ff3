#pragma once

#include <string_view>

namespace engine {

// A pack or bundle name becomes a folder name, so only letters, digits, '_' and ' ' are taken,
// and never the empty text: no name can climb out of its folder or hide as a dot folder.
bool isValidPackName(std::string_view name);

}  // namespace engine
