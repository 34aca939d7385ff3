#pragma once

#include <cstddef>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Parses UTF-8 XML text. A failure reads "<sourceName>:<line>: <description>" and is logged.
// No document type declaration is accepted, so no DTD or external entity is ever resolved.
Result<std::unique_ptr<pugi::xml_document>> parseXml(std::string_view text,
                                                     std::string_view sourceName);

// The document as indented UTF-8 text (one tab per level), with an XML declaration unless told
// otherwise.
std::string xmlToString(const pugi::xml_document& document, bool withDeclaration = true);

// The 1-based line that holds byte `offset` of `text`.
int lineOfOffset(std::string_view text, std::ptrdiff_t offset);

// The error "<sourceName>:<line>: <description>" for byte `offset` of `text` (a node's
// offset_debug()), logged once here.
Error xmlError(std::string_view text, std::string_view sourceName, std::ptrdiff_t offset,
               std::string_view description);

}  // namespace engine
