/*
 * Turns the bytes of a clip file into a VideoClip, telling its two forms apart by the leading
 * bytes. load() picks the resource path and hands parsing to the resources' cache; parse() passes
 * an MP4 on to parseMp4() and reads other bytes as XML itself. Failures found while parsing go
 * through one helper that logs them and returns them as an Error.
 */
#include "engine/media/VideoClip.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

template <class T>
bool parseNumber(const char* text, T& out) {
    // The whole text must be the number: from_chars stops at the first character it cannot use, so
    // "3.5s" leaves ptr short of the end and fails, as does an empty text.
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

Error logged(const std::string& name, const std::string& why) {
    std::string message = "VideoClip \"" + name + "\": " + why;
    Log::error(message);
    return Error{std::move(message)};
}

}  // namespace

VideoClip::VideoClip(std::string name, std::shared_ptr<const std::string> file,
                     const VideoInfo& info)
    : name_(std::move(name)),
      length_(info.length),
      width_(info.width),
      height_(info.height),
      file_(std::move(file)),
      hasSound_(info.hasSound),
      frameRate_(info.frameRate) {}

bool VideoClip::looksLikeMp4(std::string_view bytes) {
    // Every MP4 file begins with its "ftyp" box: four bytes of size, then the type.
    return bytes.size() >= 8 && bytes.substr(4, 4) == "ftyp";
}

Result<std::shared_ptr<VideoClip>> VideoClip::parse(std::string_view text, std::string name) {
    if (looksLikeMp4(text)) return parseMp4(text, std::move(name));
    auto fail = [&](const std::string& why) { return logged(name, why); };
    pugi::xml_document doc;
    // No document type declarations: nothing from outside the file is ever pulled in.
    const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    if (auto r = doc.load_buffer(text.data(), text.size(), options); !r) {
        return fail(std::string("not valid XML: ") + r.description());
    }
    pugi::xml_node video = doc.child("video");
    if (!video) return fail("no <video> element");

    double length = 0;
    // from_chars also reads "inf" and "nan" as a double, so the finite test is needed beside the
    // range test.
    if (!parseNumber(video.attribute("length").value(), length) || !std::isfinite(length) ||
        length <= 0) {
        return fail("length must be a number of seconds above 0");
    }
    int size[2] = {0, 0};
    const char* names[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        pugi::xml_attribute a = video.attribute(names[i]);
        // A missing attribute keeps 0; one that is present must parse whole and not be negative,
        // so "640.5" is refused.
        if (a && (!parseNumber(a.value(), size[i]) || size[i] < 0)) {
            return fail(std::string(names[i]) + " must be a whole number of pixels");
        }
    }
    return std::make_shared<VideoClip>(std::move(name), length, size[0], size[1]);
}

Result<std::shared_ptr<VideoClip>> VideoClip::parseMp4(std::string_view bytes, std::string name) {
    auto info = VideoDecoder::probe(bytes);
    if (!info) return logged(name, info.error().message);
    // The view does not own its bytes, so the clip gets a copy that it can keep.
    auto file = std::make_shared<const std::string>(bytes);
    return std::make_shared<VideoClip>(std::move(name), std::move(file), *info);
}

Result<std::shared_ptr<VideoClip>> VideoClip::load(Resources& resources, const std::string& path) {
    // The stand-ins share their names with the real clips that replace them; the real one wins,
    // whatever the resources prefer among other files of one name.
    const std::string mp4 = path + ".mp4";
    if (!resources.exists(mp4)) return resources.cachedParse<VideoClip>(path, &VideoClip::parse);
    // The clip is named by the path without ".mp4", so the name given to the callback is ignored.
    return resources.cachedParse<VideoClip>(
        mp4, [&path](std::string_view bytes, const std::string&) { return parse(bytes, path); });
}

}  // namespace engine
