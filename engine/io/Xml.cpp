/*
 * Turns XML text into a pugixml tree and back, reporting parse failures by source name and line.
 * parseXml hands the byte offset of a failure to xmlError, which finds its line with lineOfOffset,
 * logs the message and returns the same text as the Error. xmlDeeperThan and xmlToString only read
 * a finished document.
 */
#include "engine/io/Xml.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

Error xmlError(std::string_view text, std::string_view sourceName, std::ptrdiff_t offset,
               std::string_view description) {
    std::string message = std::string(sourceName) + ":" +
                          std::to_string(lineOfOffset(text, offset)) + ": " +
                          std::string(description);
    Log::error(message);
    return Error{std::move(message)};
}

int lineOfOffset(std::string_view text, std::ptrdiff_t offset) {
    const auto end = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

Result<std::unique_ptr<pugi::xml_document>> parseXml(std::string_view text,
                                                     std::string_view sourceName) {
    // load_buffer parses a copy of its own, so the tree does not need `text` after the return.
    auto document = std::make_unique<pugi::xml_document>();
    // parse_doctype keeps a declaration as a node, so that it can be refused below instead of
    // being skipped in silence. The encoding is fixed to UTF-8 so that error offsets count the
    // bytes of `text`.
    const pugi::xml_parse_result result = document->load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!result) return xmlError(text, sourceName, result.offset, result.description());
    for (pugi::xml_node node : document->children()) {
        if (node.type() == pugi::node_doctype) {
            return xmlError(text, sourceName, node.offset_debug(),
                            "document type declarations are not allowed");
        }
    }
    return document;
}

bool xmlDeeperThan(const pugi::xml_document& document, int maxDepth) {
    // `depth` counts the elements entered so far, so an element met here lies at level depth + 1.
    // With maxDepth 1, <a><b/></a> passes at a (0 + 1) and returns true at b (1 + 1).
    int depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            if (depth + 1 > maxDepth) return true;
            if (node.first_child()) {
                ++depth;
                node = node.first_child();
                continue;
            }
        }
        // Next sibling, else up until an ancestor has one.
        while (node && !node.next_sibling()) {
            node = node.parent();
            // The document node was never counted in `depth`; reaching it means that the last
            // top-level branch is done.
            if (node.type() == pugi::node_document) return false;
            --depth;
        }
        if (node) node = node.next_sibling();
    }
    return false;
}

std::string xmlToString(const pugi::xml_document& document, bool withDeclaration) {
    std::ostringstream out;
    unsigned flags = pugi::format_indent;
    if (!withDeclaration) flags |= pugi::format_no_declaration;
    document.save(out, "\t", flags, pugi::encoding_utf8);
    return out.str();
}

}  // namespace engine
