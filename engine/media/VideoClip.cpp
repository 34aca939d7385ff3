#include "engine/media/VideoClip.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

template <class T>
bool parseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

Result<std::shared_ptr<VideoClip>> VideoClip::parse(std::string_view text, std::string name) {
    auto fail = [&](const std::string& why) {
        std::string message = "VideoClip \"" + name + "\": " + why;
        Log::error(message);
        return Error{std::move(message)};
    };
    pugi::xml_document doc;
    // No document type declarations: nothing from outside the file is ever pulled in.
    const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    if (auto r = doc.load_buffer(text.data(), text.size(), options); !r) {
        return fail(std::string("not valid XML: ") + r.description());
    }
    pugi::xml_node video = doc.child("video");
    if (!video) return fail("no <video> element");

    double length = 0;
    if (!parseNumber(video.attribute("length").value(), length) || !std::isfinite(length) ||
        length <= 0) {
        return fail("length must be a number of seconds above 0");
    }
    int size[2] = {0, 0};
    const char* names[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        pugi::xml_attribute a = video.attribute(names[i]);
        if (a && (!parseNumber(a.value(), size[i]) || size[i] < 0)) {
            return fail(std::string(names[i]) + " must be a whole number of pixels");
        }
    }
    return std::make_shared<VideoClip>(std::move(name), length, size[0], size[1]);
}

}  // namespace engine
