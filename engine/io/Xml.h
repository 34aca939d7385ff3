#pragma once

#include <cstddef>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Limits for the XML files the app keeps in its data folder. The real files are a few KB and
// three or four levels deep; anything far beyond is damage, and indenting a deep tree on the next
// save would grow it without bound.
constexpr std::size_t kMaxDataFileBytes = 4 * 1024 * 1024;
constexpr int kMaxDataFileDepth = 32;

// Parses UTF-8 XML text. A failure reads "<sourceName>:<line>: <description>" and is logged.
// No document type declaration is accepted, so no DTD or external entity is ever resolved.
Result<std::unique_ptr<pugi::xml_document>> parseXml(std::string_view text,
                                                     std::string_view sourceName);

// The document as indented UTF-8 text (one tab per level), with an XML declaration unless told
// otherwise.
std::string xmlToString(const pugi::xml_document& document, bool withDeclaration = true);

// Whether any element lies more than `maxDepth` levels deep (the root element is level 1).
// Walks the tree without recursion, so that any depth is safe to test.
bool xmlDeeperThan(const pugi::xml_document& document, int maxDepth);

// The 1-based line that holds byte `offset` of `text`.
int lineOfOffset(std::string_view text, std::ptrdiff_t offset);

// The error "<sourceName>:<line>: <description>" for byte `offset` of `text` (a node's
// offset_debug()), logged once here.
Error xmlError(std::string_view text, std::string_view sourceName, std::ptrdiff_t offset,
               std::string_view description);

}  // namespace engine
