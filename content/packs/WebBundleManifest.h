#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/delivery/Hash128.h"

// The ".manifest" text that describes a bundle of an older version's web folder: valid only
// when it holds "ManifestFileVersion"; line 5 (counted from 0) gives the version hash and line
// 10 the size in bytes, each as the text after the line's first colon (up to a second colon),
// trimmed of blanks.
struct WebBundleManifest {
    engine::Hash128 version;
    std::uint64_t size = 0;

    // The text holds the "ManifestFileVersion" marker.
    static bool hasMarker(std::string_view text);
    // None for a text without the marker, with fewer than 11 lines, a hash that is not 32
    // hexadecimal digits or a size that is not a decimal number.
    static std::optional<WebBundleManifest> parse(std::string_view text);
};
