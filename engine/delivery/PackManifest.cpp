/*
 * Turns a pack's XML manifest into a checked list of entries and back. load() reads the file under
 * a size limit and hands the text to parse(), which refuses the whole manifest at the first bad
 * element, so a caller gets either a complete manifest or an error. writeFolder() goes the other
 * way: it builds the entries from bytes in memory, writes the files and then the text from
 * toXml(). Both directions apply the same rules for file names and for repeated assets.
 */
#include "engine/delivery/PackManifest.h"

#include <cctype>
#include <charconv>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>
#include <unordered_set>

#include "engine/delivery/PackFiles.h"

namespace engine {

namespace {

// Refusing a leading dot covers "." and ".." as well as hidden files; a dot further in, as in
// "a..b", is harmless without a separator.
bool isPlainFileName(std::string_view file) {
    if (file.empty() || file.front() == '.') return false;
    for (char c : file) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

// Takes either letter case; parse() lowers it afterwards.
bool isSha256Hex(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

Error manifestError(std::string_view what) {
    return Error{"pack manifest: " + std::string(what)};
}

}  // namespace

std::string_view assetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Image:
            return "image";
        case AssetType::Audio:
            return "audio";
        case AssetType::Video:
            return "video";
        case AssetType::Bytes:
            return "bytes";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "bytes";
}

// Compares with the words of assetTypeName, so the two directions cannot drift apart. The match is
// exact: "Image" and empty text give none.
std::optional<AssetType> parseAssetType(std::string_view text) {
    for (AssetType t : {AssetType::Image, AssetType::Audio, AssetType::Video, AssetType::Bytes}) {
        if (assetTypeName(t) == text) return t;
    }
    return std::nullopt;
}

Result<PackManifest> PackManifest::parse(std::string_view xml) {
    // Checked here too, since parse() can be called with text that did not come through load().
    if (xml.size() > kMaxBytes) return manifestError("larger than the manifest limit");
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return manifestError(std::string("not XML: ") + parsed.description());
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "pack") return manifestError("root element is not <pack>");

    PackManifest manifest;
    // Each (name, type) once, found in constant time, so a long manifest parses in linear time.
    std::unordered_set<std::string> listed;
    // A missing attribute tests false and leaves installTime_ at false; one that is present but
    // empty is refused as unknown.
    if (pugi::xml_attribute delivery = root.attribute("delivery")) {
        if (std::string_view(delivery.value()) != "install-time") {
            return manifestError(std::string("unknown delivery '") + delivery.value() + "'");
        }
        manifest.installTime_ = true;
    }
    for (pugi::xml_node node : root.children()) {
        // Text between the elements is skipped, whereas an element other than <asset> is an error.
        if (node.type() != pugi::node_element) continue;
        if (std::string_view(node.name()) != "asset") {
            return manifestError(std::string("unexpected element <") + node.name() + ">");
        }
        Entry entry;
        // A missing attribute reads as empty text, so a missing name, type or file is refused by
        // the same checks as an empty one.
        entry.name = node.attribute("name").value();
        if (entry.name.empty()) return manifestError("asset without a name");
        const auto type = parseAssetType(node.attribute("type").value());
        if (!type) return manifestError("asset " + entry.name + " has an unknown type");
        entry.type = *type;
        entry.file = node.attribute("file").value();
        if (!isPlainFileName(entry.file)) {
            return manifestError("asset " + entry.name + " names a file outside its pack");
        }
        if (pugi::xml_attribute size = node.attribute("size")) {
            std::string_view text = size.value();
            std::uint64_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars stops at the first character it cannot use, so the end must be checked
            // too: "5120kB" stops at the "k" and is refused. A sign, a leading space or a number
            // beyond 64 bits is refused as well.
            if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
                return manifestError("asset " + entry.name + " has a bad size");
            }
            entry.size = value;
        }
        if (pugi::xml_attribute sum = node.attribute("sha256")) {
            entry.sha256 = sum.value();
            if (!isSha256Hex(entry.sha256)) {
                return manifestError("asset " + entry.name + " has a bad sha256");
            }
            // The sums from packfiles are lower-case, so after this a plain string comparison is
            // enough.
            for (char& c : entry.sha256) c = static_cast<char>(std::tolower(c));
        }
        // The type word comes first and has no slash, so the key is unambiguous: "image/Apple" and
        // "audio/Apple" stay apart. insert() reports false for a key already there.
        if (!listed.insert(std::string(assetTypeName(entry.type)) + '/' + entry.name).second) {
            return manifestError("asset " + entry.name + " is listed twice");
        }
        manifest.entries_.push_back(std::move(entry));
    }
    return manifest;
}

Result<PackManifest> PackManifest::load(const std::filesystem::path& folder) {
    Result<std::string> text = packfiles::read(folder / kFileName, kMaxBytes);
    if (!text) return text.error();
    return parse(*text);
}

Status PackManifest::writeFolder(const std::filesystem::path& folder,
                                 const std::vector<PackFile>& files, bool installTime) {
    PackManifest manifest;
    manifest.installTime_ = installTime;
    // The whole list is checked before the folder is touched, so a bad entry leaves nothing on
    // disk.
    for (const PackFile& f : files) {
        // An empty `file` falls back to the name, which must then be a plain file name itself: the
        // asset "ui/Apple" needs a `file` of its own.
        Entry entry{f.name, f.type, f.file.empty() ? f.name : f.file, f.bytes.size(),
                    packfiles::sha256Hex(f.bytes)};
        if (entry.name.empty() || !isPlainFileName(entry.file)) {
            return manifestError("cannot write asset '" + f.name + "': bad name or file");
        }
        if (manifest.find(entry.name, entry.type)) {
            return manifestError("asset " + entry.name + " is listed twice");
        }
        manifest.entries_.push_back(std::move(entry));
    }
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec) return Error{"cannot create " + folder.string() + ": " + ec.message()};
    for (std::size_t i = 0; i < files.size(); ++i) {
        // entries_[i] belongs to files[i], because the loop above adds one entry for each file, in
        // order, or returns.
        if (Status s = packfiles::writeSynced(folder / manifest.entries_[i].file, files[i].bytes);
            !s) {
            return s;
        }
    }
    // The manifest goes last: a folder with a manifest has all its files.
    return packfiles::writeSynced(folder / kFileName, manifest.toXml());
}

std::string PackManifest::toXml() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("pack");
    if (installTime_) root.append_attribute("delivery") = "install-time";
    for (const Entry& e : entries_) {
        pugi::xml_node node = root.append_child("asset");
        node.append_attribute("name") = e.name.c_str();
        node.append_attribute("type") = std::string(assetTypeName(e.type)).c_str();
        node.append_attribute("file") = e.file.c_str();
        // Tests whether a size is present, not its value, so an empty file is written with
        // size="0".
        if (e.size) node.append_attribute("size") = std::to_string(*e.size).c_str();
        if (!e.sha256.empty()) node.append_attribute("sha256") = e.sha256.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

// The pointer leads into entries_ and lives no longer than this manifest.
const PackManifest::Entry* PackManifest::find(std::string_view name, AssetType type) const {
    for (const Entry& e : entries_) {
        if (e.name == name && e.type == type) return &e;
    }
    return nullptr;
}

std::uint64_t PackManifest::totalSize() const {
    std::uint64_t total = 0;
    for (const Entry& e : entries_) total += e.size.value_or(0);
    return total;
}

// True for a manifest without assets. A size of 0 counts as present.
bool PackManifest::hasSizesAndSums() const {
    for (const Entry& e : entries_) {
        if (!e.size || e.sha256.empty()) return false;
    }
    return true;
}

}  // namespace engine
