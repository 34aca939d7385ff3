/*
 * Turns a frame's draw items into a list of recorded SDL operations and replays that list over the
 * whole screen or just inside the areas that changed since the previous frame. draw() sends each
 * item through drawImage() or drawText() down to quad() or radialFill(), which hand an Op to
 * record(); changedAreas() compares the list with the last one, and replay() issues it area by
 * area. Items count y upwards and SDL counts it downwards, so the flip happens while recording.
 * Uploaded textures, pictures by path, composed texts and scaled copies are cached and stamped
 * with frame_. endFrame() must follow the frame's drawing, because it frees by those stamps and
 * then advances the counter.
 */
#include "engine/backend/sdl/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Textures and text images unused for this many frames are freed.
constexpr long long kUnusedLifetime = 120;
constexpr double kPi = 3.14159265358979323846;

// Clamps before scaling, so a value out of range saturates instead of wrapping: 1.2 gives 255, and
// 0.5 gives 128.
Uint8 channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// SDL wants the top edge measured from the top: on a screen 100 high, a rect with y 10 and height
// 20 gets y = 100 - 30 = 70.
SDL_FRect toSdl(Rect r, int screenHeight) {
    return {r.x, float(screenHeight) - (r.y + r.height), r.width, r.height};
}

// Counter-clockwise with y up: (1, 0) about the origin by 90 degrees gives (0, 1). Zero degrees
// returns the point untouched, free of rounding.
Vec2 rotateAbout(Vec2 p, Vec2 pivot, float degrees) {
    if (degrees == 0) return p;
    double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    Vec2 d = p - pivot;
    return {pivot.x + float(d.x * c - d.y * s), pivot.y + float(d.x * s + d.y * c)};
}

// Takes the hue in degrees from 0 up to 360. c is the spread between the strongest and weakest
// channel, x the middle one and m the amount added to all three. Hue 60 with full saturation and
// value gives c = 1, x = 1, m = 0, which is yellow.
Color hsv(float h, float s, float v) {
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m, 1};
}

// Where a ray from `c` at `degrees` leaves the unit square.
Vec2 rayToSquare(Vec2 c, double degrees) {
    double a = degrees * kPi / 180, dx = std::cos(a), dy = std::sin(a);
    double t = 1e9;
    // Each side the ray heads for gives a distance, and the smallest is where it leaves.
    // Directions almost parallel to a side skip it, which avoids dividing by nearly zero. From the
    // middle at 0 degrees just the right side counts: t = 0.5, giving (1, 0.5).
    if (dx > 1e-9) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-9) t = std::min(t, -c.x / dx);
    if (dy > 1e-9) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-9) t = std::min(t, -c.y / dy);
    return {float(std::clamp(c.x + t * dx, 0.0, 1.0)), float(std::clamp(c.y + t * dy, 0.0, 1.0))};
}

struct RadialFill {
    Vec2 centre;   // in the unit square, y up
    double start;  // degrees, counter-clockwise from the right
    double sweep;  // signed: negative turns clockwise
};

// The wedge a radial fill shows, by method, origin and turning direction.
RadialFill radialFillOf(const DrawItem& item) {
    // The origin indexes the tables below, so it is forced into their range.
    const int o = std::clamp(item.fillOrigin, 0, 3);
    const double dir = item.fillClockwise ? -1 : 1;
    switch (item.fillMethod) {
        case Image::FillMethod::Radial90: {
            // Bottom-left, top-left, top-right, bottom-right corners.
            constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // cw is the angle a clockwise turn starts from; a counter-clockwise turn starts at the
            // other end of the same quarter. For origin 0, clockwise runs from 90 down to 0 and
            // counter-clockwise from 0 up to 90, both inside the square.
            double cw = 90.0 - 90.0 * o;
            return {kCorners[o], item.fillClockwise ? cw : cw - 90, dir * 90 * item.fillAmount};
        }
        case Image::FillMethod::Radial180: {
            // The middles of the bottom, left, top and right edges.
            constexpr Vec2 kEdges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            // The same scheme with a half turn: for the bottom edge, clockwise runs from 180 over
            // the top to 0, and counter-clockwise the other way.
            double cw = 180.0 - 90.0 * o;
            return {kEdges[o], item.fillClockwise ? cw : cw - 180, dir * 180 * item.fillAmount};
        }
        // A full turn about the middle can start at the same angle in both directions, so the
        // start needs no shift here.
        default:
            // Starting from the bottom, right, top or left.
            return {{0.5f, 0.5f}, -90.0 + 90.0 * o, dir * 360 * item.fillAmount};
    }
}

// The outline of the wedge in the unit square: the centre, the start ray's end, the corners
// passed, the end ray's end. The polygon is exact, so no step count is needed.
std::vector<Vec2> wedge(const RadialFill& f) {
    // The first point must be the centre: radialFill() fans its triangles out from point 0.
    std::vector<Vec2> points{f.centre, rayToSquare(f.centre, f.start)};
    const double span = std::fabs(f.sweep);
    const double sign = f.sweep < 0 ? -1 : 1;
    std::vector<std::pair<double, Vec2>> corners;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Vec2 d = corner - f.centre;
        // In a quarter fill the centre is itself a corner and has no direction from itself.
        if (d.length() < 1e-6f) continue;
        double angle = std::atan2(d.y, d.x) * 180 / kPi;
        // How far the corner lies from the start ray in the turning direction. Adding 720 keeps
        // the value positive before the remainder. With start -90, turning clockwise, the
        // bottom-left corner at -135 gives (-45) * -1 = 45, so a sweep of 90 passes it.
        double along = std::fmod((angle - f.start) * sign + 720.0, 360.0);
        // A corner lying on the start or end ray is left out, since that ray's own end point
        // already adds it.
        if (along > 1e-6 && along < span - 1e-6) corners.push_back({along, corner});
    }
    // The corners must follow the turn, or the outline would cross itself.
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& c : corners) points.push_back(c.second);
    points.push_back(rayToSquare(f.centre, f.start + f.sweep));
    return points;
}

using Area = DrawListRenderer::Area;

// intersect() answers a negative size for areas that are apart, so every size up to zero counts as
// empty.
bool isEmpty(const Area& a) {
    return a.w <= 0 || a.h <= 0;
}

// The result must be tested with isEmpty(): spans 0 to 10 and 20 to 30 give x 20 and width -10.
Area intersect(const Area& a, const Area& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The smallest box around both, which may take in pixels that belong to neither.
Area unite(const Area& a, const Area& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool contains(const Area& outer, const Area& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Inclusive on purpose: areas that share just an edge, such as 0 to 10 and 10 to 20, count as
// touching and are merged.
bool touches(const Area& a, const Area& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// The whole pixels a rect may touch, with `margin` more on every side.
Area around(float x0, float y0, float x1, float y1, int margin) {
    // Rounds outwards: x from 1.2 to 3.5 with margin 1 gives 1 - 1 = 0 on the left and 4 + 1 = 5
    // on the right, a width of 5.
    const int l = int(std::floor(x0)) - margin, t = int(std::floor(y0)) - margin;
    return {l, t, int(std::ceil(x1)) + margin - l, int(std::ceil(y1)) + margin - t};
}

bool whole(float v) {
    return std::floor(v) == v;
}

// Overlapping or touching areas become one, until none overlap; many become their bounds.
void merge(std::vector<Area>& areas) {
    constexpr size_t kMostAreas = 16;
    // Merging pairs takes a time of the cube of the count; many small changes are one.
    if (areas.size() > 4 * kMostAreas) {
        Area all = areas.front();
        for (const Area& a : areas) all = unite(all, a);
        areas = {all};
        return;
    }
    // The search starts over after each merge, because the grown area may now touch one that was
    // already compared. Each merge removes an area, so it ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                if (touches(areas[i], areas[j])) {
                    areas[i] = unite(areas[i], areas[j]);
                    areas.erase(areas.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
    }
    // Every area costs a pass over the whole operation list, so more than 16 separate ones are
    // replaced by their bounds.
    if (areas.size() > kMostAreas) {
        Area all = areas.front();
        for (const Area& a : areas) all = unite(all, a);
        areas = {all};
    }
}

}  // namespace

// One SDL draw with all that decides its pixels, so that two frames can be compared operation by
// operation. The callers fill in the drawing fields, and record() adds the clip, bounds, cover and
// the two flags.
struct DrawListRenderer::Op {
    enum class Kind { Fill, Copy, CopyEx, Geometry } kind = Kind::Fill;
    SDL_Texture* texture = nullptr;  // valid only in the frame that recorded it
    // Stands for the texture when comparing frames, because a freed texture's address can be
    // handed out again. It is 0 for draws without a texture.
    unsigned long long textureId = 0;
    bool wholeSource = false;  // no source rect: the whole texture
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_FPoint centre{};
    int flip = 0;
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clipped = false;
    Area clip;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    Area bounds;                // every pixel it may touch
    Area cover;                 // pixels it sets without reading them (when `hides`)
    bool hides = false;         // what lies under `cover` does not show
    bool clipsExactly = false;  // drawn clipped, each pixel left is as drawn whole

    // Compares exactly, so the smallest change of position or colour counts as a change. The
    // texture pointer is left out in favour of the id, and the fields after the indices are left
    // out because record() derives them from the ones compared here.
    bool operator==(const Op& o) const {
        auto same = [](const Area& a, const Area& b) {
            return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
        };
        auto sameColor = [](SDL_Color a, SDL_Color b) {
            return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        };
        auto sameVertex = [&](const SDL_Vertex& a, const SDL_Vertex& b) {
            return a.position.x == b.position.x && a.position.y == b.position.y &&
                   sameColor(a.color, b.color) && a.tex_coord.x == b.tex_coord.x &&
                   a.tex_coord.y == b.tex_coord.y;
        };
        // src means nothing when the whole texture is used, and an unclipped operation may carry
        // the clip of an earlier item, so each is compared just when it applies.
        return kind == o.kind && textureId == o.textureId && wholeSource == o.wholeSource &&
               (wholeSource ||
                (src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h)) &&
               dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h &&
               angle == o.angle && centre.x == o.centre.x && centre.y == o.centre.y &&
               flip == o.flip && sameColor(color, o.color) && blend == o.blend &&
               clipped == o.clipped && (!clipped || same(clip, o.clip)) && indices == o.indices &&
               vertices.size() == o.vertices.size() &&
               std::equal(vertices.begin(), vertices.end(), o.vertices.begin(), sameVertex);
    }
};

DrawListRenderer::DrawListRenderer(Engine& engine, SDL_Renderer* renderer, FontLibrary& fonts)
    : engine_(engine), renderer_(renderer), fonts_(fonts) {
    // A single white pixel, stretched and tinted, draws plain rectangles that are rotated or
    // flipped, which an SDL fill cannot do.
    Texture white("white", 1, 1, {255, 255, 255, 255});
    white_ = upload(white);
    SDL_RendererInfo info;
    // Stays false when SDL can't describe the renderer. It decides whether pictures are snapped to
    // whole pixels, whether an operation may hide those below it and whether the last frame's list
    // may be reused.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

DrawListRenderer::~DrawListRenderer() {
    // Walked directly and not through destroy(), which erases from this same map. Clearing it
    // first also means the destroy() calls below find no copies left to search.
    for (auto& [k, g] : scaled_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    scaled_.clear();
    destroy(white_);
    for (auto& [k, e] : textures_) destroy(e.gpu);
    for (auto& [k, e] : paths_) destroy(e.gpu);
    for (auto& [k, g] : texts_) destroy(g);
}

// Frees the texture together with the scaled copies made from it. The pointer is cleared, so a
// second call on the same entry does nothing.
void DrawListRenderer::destroy(Gpu& gpu) {
    if (!gpu.texture) return;
    // Scaled copies are keyed by their source; a later texture may take the same address.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.texture != gpu.texture) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = scaled_.erase(it);
    }
    SDL_DestroyTexture(gpu.texture);
    gpu.texture = nullptr;
}

// The hash makes a name keep its colour from frame to frame and run to run. The hue may be any
// whole degree, while the saturation stays between 0.45 and 0.64 and the value is fixed, so that
// white label text stands out.
Color DrawListRenderer::placeholderColor(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return hsv(float(h % 360), 0.45f + float((h >> 9) % 20) / 100, 0.82f);
}

// "ui/buttons/ok" gives "ok", and a name without a slash is kept whole. A name ending in a slash
// gives an empty label, which drawLabel() skips.
std::string DrawListRenderer::placeholderLabel(std::string_view name) {
    size_t slash = name.find_last_of('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// Answers an entry with a null texture when the size is zero or SDL fails, so callers must check
// texture. The source needs four bytes per pixel, in the order red, green, blue, alpha.
DrawListRenderer::Gpu DrawListRenderer::upload(const Texture& texture) {
    Gpu g;
    const int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0) return g;
    // The renderer's own pixel order, so that drawing never converts.
    g.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!g.texture) {
        Log::error("texture " + texture.name() + ": " + SDL_GetError());
        return g;
    }
    std::vector<std::uint8_t> pixels(size_t(w) * h * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture.pixels().data(), w * 4,
                      SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    SDL_UpdateTexture(g.texture, nullptr, pixels.data(), w * 4);
    // Looks at every fourth byte, the alpha, and stops at the first one below 255. An opaque
    // picture can be copied without blending, which in turn lets it hide what is under it.
    g.opaque = true;
    for (size_t i = 3; i < texture.pixels().size() && g.opaque; i += 4)
        g.opaque = texture.pixels()[i] == 255;
    SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(g.texture, SDL_ScaleModeLinear);
    g.width = w;
    g.height = h;
    // A fresh id for each upload makes operations that use replaced pixels differ from last
    // frame's, even when the rest is equal.
    g.id = ++nextId_;
    return g;
}

const DrawListRenderer::Gpu* DrawListRenderer::fromTexture(
    const std::shared_ptr<const Texture>& texture) {
    TextureEntry& e = textures_[texture.get()];
    // The same address may belong to a new texture once the old one is gone.
    if (e.gpu.texture && e.texture.lock() != texture) {
        destroy(e.gpu);
        e.gpu = {};
    }
    // A failed upload leaves the texture null, so the next draw of the picture tries again.
    if (!e.gpu.texture) {
        e.gpu = upload(*texture);
        e.texture = texture;
    }
    e.gpu.lastUsed = frame_;
    return e.gpu.texture ? &e.gpu : nullptr;
}

const DrawListRenderer::Gpu* DrawListRenderer::fromPath(const std::string& path) {
    // A path that failed is remembered, so its error is not logged again and its file is not read
    // again each frame.
    if (missing_.count(path)) return nullptr;
    // The entry counts while its Texture object is alive. Once that has gone, the picture is
    // fetched and uploaded anew below.
    if (auto it = paths_.find(path); it != paths_.end() && !it->second.texture.expired()) {
        it->second.gpu.lastUsed = frame_;
        return &it->second.gpu;
    }
    auto* res = engine_.service<Resources>();
    // Records the failure and answers null. An empty reason writes no log line here, as with a
    // failed upload, which upload() has logged itself.
    auto miss = [&](const std::string& why) -> const Gpu* {
        if (!why.empty()) Log::error("picture \"" + path + "\": " + why + "; drawn as a card");
        missing_.insert(path);
        return nullptr;
    };
    if (!res) return miss("no resources");
    if (!res->resolve(path)) return miss("not found");
    std::shared_ptr<Texture> texture =
        res->cached<Texture>(path, [&]() -> std::shared_ptr<Texture> {
            auto bytes = res->bytes(path);
            if (!bytes) return nullptr;
            auto decoded = decodeImage(**bytes, path);  // a failure is logged by the decoder
            return decoded ? *decoded : nullptr;
        });
    if (!texture) return miss("");
    TextureEntry& e = paths_[path];
    // Frees the upload of an expired entry before it is overwritten; on a new entry it does
    // nothing.
    destroy(e.gpu);
    e.gpu = upload(*texture);
    e.texture = texture;
    e.gpu.lastUsed = frame_;
    if (!e.gpu.texture) return miss("");
    return &e.gpu;
}

// Has three outcomes: a texture with its source rect in pixels, a name in missing when the picture
// can't be had, or neither, which means a plain rectangle.
DrawListRenderer::Picture DrawListRenderer::pictureOf(const DrawItem& item) {
    Picture p;
    auto whole = [](const Gpu* g) { return Rect{0, 0, float(g->width), float(g->height)}; };
    if (item.kind == DrawKind::RawImage) {
        if (item.texture)
            p.gpu = fromTexture(item.texture);
        else if (!item.texturePath.empty())
            p.gpu = fromPath(item.texturePath);
        else
            return p;  // a plain rectangle
        if (!p.gpu) {
            p.missing = item.texture ? item.texture->name() : item.texturePath;
            return p;
        }
        const Rect uv = item.uvRect;
        const float w = float(p.gpu->width), h = float(p.gpu->height);
        // The uv rect counts from the bottom and the source from the top. On a texture 100 high,
        // uv y 0 and height 0.5 give a source y of (1 - 0 - 0.5) * 100 = 50, the lower half.
        p.source = {uv.x * w, (1 - uv.y - uv.height) * h, uv.width * w, uv.height * h};
        return p;
    }
    if (item.sprite) {
        if (item.sprite->texture()) p.gpu = fromTexture(item.sprite->texture());
        if (!p.gpu) {
            p.missing = !item.sprite->name().empty() ? item.sprite->name() : item.spritePath;
            return p;
        }
        // A sprite's rect counts from the texture's bottom; the texture's rows from the top.
        const Rect r = item.sprite->rect();
        p.source = {r.x, float(p.gpu->height) - (r.y + r.height), r.width, r.height};
        return p;
    }
    if (item.spritePath.empty()) return p;  // a plain rectangle
    p.gpu = fromPath(item.spritePath);
    if (!p.gpu)
        p.missing = item.spritePath;
    else
        p.source = whole(p.gpu);
    return p;
}

// Without a clip on the item, clip_ keeps its old value; readers must look at clipped_ first. A
// clip is rounded outwards, so pixels it partly covers are drawn.
void DrawListRenderer::setClip(const DrawItem& item, int screenHeight) {
    clipped_ = item.clip.has_value();
    if (!clipped_) return;
    const Rect c = *item.clip;
    clip_ = around(c.x, float(screenHeight) - (c.y + c.height), c.x + c.width,
                   float(screenHeight) - c.y, 0);
}

void DrawListRenderer::draw(const std::vector<DrawItem>& items, int screenWidth, int screenHeight,
                            Color background) {
    ops_.clear();
    // The last item of the previous frame may have left its clip on, and the background must not
    // be cut by it.
    clipped_ = false;
    // The background is the first operation like any other: a new colour shows up in the
    // comparison, and every area has something to be painted over.
    Op fill;
    fill.dst = {0, 0, float(screenWidth), float(screenHeight)};
    fill.color = {channel(background.r), channel(background.g), channel(background.b), 255};
    fill.blend = SDL_BLENDMODE_NONE;
    record(std::move(fill));
    for (const DrawItem& item : items) {
        // Checked before setClip(), so an item whose clip has no size costs neither a texture
        // lookup nor an operation.
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) continue;
        if (item.rect.width <= 0 || item.rect.height <= 0) continue;
        setClip(item, screenHeight);
        if (item.kind == DrawKind::Text)
            drawText(item, screenHeight);
        else
            drawImage(item, screenHeight);
    }
    const Area screen{0, 0, screenWidth, screenHeight};
    redrawn_ = drawsWhole() ? std::vector<Area>{screen} : changedAreas(screenWidth, screenHeight);
    // Most of the screen changed: one pass over it costs less than many.
    long long changed = 0;
    for (const Area& a : redrawn_) changed += (long long)a.w * a.h;
    // On 800 by 600, which is 480000 pixels, a changed total of 250000 doubles to 500000 and the
    // whole screen is redrawn. The sums use long long so that large screens don't overflow.
    if (changed * 2 > (long long)screenWidth * screenHeight) redrawn_ = {screen};
    for (const Area& area : redrawn_) replay(area);
    // Takes off the last area's clip, which would otherwise cut whatever is drawn next with this
    // renderer.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // This frame becomes the one to compare with. Its texture pointers may be freed before the
    // next draw, so previous_ is good for comparing and not for replaying.
    previous_.swap(ops_);
    previousValid_ = software_;
}

// Completes an operation and appends it. The clip comes from clipped_ and clip_, so setClip() must
// have run for the item before this.
void DrawListRenderer::record(Op op) {
    op.clipped = clipped_;
    op.clip = clip_;
    const SDL_FRect& d = op.dst;
    switch (op.kind) {
        case Op::Kind::Fill:
        case Op::Kind::Copy: {
            op.bounds = around(d.x, d.y, d.x + d.w, d.y + d.h, 1);
            // With whole coordinates, a 64 by 64 source drawn at 64 by 64 can be redrawn in part,
            // whereas the same source at 32 by 32 must be redrawn whole.
            const bool pixelExact = whole(d.x) && whole(d.y) && whole(d.w) && whole(d.h);
            // A fill is the same per pixel however it is clipped; a picture only when it is
            // copied one to one (a scaled one samples by where its clipped part starts).
            op.clipsExactly =
                op.kind == Op::Kind::Fill ||
                (pixelExact &&
                 (op.wholeSource ? false : op.src.w == int(d.w) && op.src.h == int(d.h)));
            // To hide what is below, a draw must replace each pixel of its rect. Blending would
            // let the lower pixels through, and fractional edges would leave it unclear which
            // pixels are set.
            if (software_ && pixelExact && op.blend == SDL_BLENDMODE_NONE) {
                op.hides = true;
                // Taken from the exact rect and not from bounds, whose margin holds pixels that
                // may not be set. Too large a cover would leave stale pixels, while too large
                // bounds only cost time.
                op.cover = {int(d.x), int(d.y), int(d.w), int(d.h)};
                if (op.clipped) op.cover = intersect(op.cover, op.clip);
            }
            break;
        }
        case Op::Kind::CopyEx: {
            // SDL turns clockwise about the centre, on a y-down screen.
            const double a = op.angle * kPi / 180, c = std::cos(a), sn = std::sin(a);
            // The four corners are turned about this point and their enclosing box becomes the
            // bounds. With y down a positive angle turns clockwise: a corner right of the pivot
            // moves below it at 90 degrees.
            const double px = d.x + op.centre.x, py = d.y + op.centre.y;
            double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
            for (auto [cx, cy] : {std::pair{d.x, d.y},
                                  {d.x + d.w, d.y},
                                  {d.x, d.y + d.h},
                                  {d.x + d.w, d.y + d.h}}) {
                const double dx = cx - px, dy = cy - py;
                const double x = px + dx * c - dy * sn, y = py + dx * sn + dy * c;
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
            op.bounds = around(float(x0), float(y0), float(x1), float(y1), 2);
            break;
        }
        case Op::Kind::Geometry: {
            // Triangles lie within the extremes of their vertices, so the box around the vertices
            // holds the whole shape.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (const SDL_Vertex& v : op.vertices) {
                x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
            }
            op.bounds = around(x0, y0, x1, y1, 1);
            break;
        }
    }
    if (op.clipped) op.bounds = intersect(op.bounds, op.clip);
    // What the clip hides entirely is not recorded, so its changes cause no redraw. Draws that are
    // merely off the screen stay in the list, and changedAreas() cuts them off.
    if (isEmpty(op.bounds)) return;
    ops_.push_back(std::move(op));
}

// Strips the operations both frames share at the start and the end, then collects the bounds of
// what remains in either list. With A, B, C before and A, X, C now, the areas are those of B, to
// be uncovered, and X, to be painted. Equal lists give no areas, and nothing is drawn.
std::vector<DrawListRenderer::Area> DrawListRenderer::changedAreas(int width, int height) const {
    const Area screen{0, 0, width, height};
    size_t head = 0;
    const size_t shorter = std::min(ops_.size(), previous_.size());
    while (head < shorter && ops_[head] == previous_[head]) ++head;
    size_t tail = 0;
    // Limited by what the head has used, so no operation is matched twice: for A, A before and A
    // now, the head takes one, the tail none, and the second old A counts as changed.
    while (tail < shorter - head &&
           ops_[ops_.size() - 1 - tail] == previous_[previous_.size() - 1 - tail])
        ++tail;
    std::vector<Area> areas;
    auto add = [&](const std::vector<Op>& ops) {
        for (size_t i = head; i + tail < ops.size(); ++i)
            if (Area a = intersect(ops[i].bounds, screen); !isEmpty(a)) areas.push_back(a);
    };
    // The old operations are needed too, because a draw that moved or vanished must be painted
    // over where it was.
    add(previous_);
    add(ops_);
    merge(areas);
    // A draw that is not the same clipped is drawn whole wherever it meets an area.
    for (bool grown = true; grown;) {
        grown = false;
        for (const Op& op : ops_) {
            // Operations that survive clipping pixel for pixel can be cut by an area's edge. The
            // others would sample differently from the cut on and leave a visible seam against the
            // pixels kept from last frame.
            if (op.clipsExactly) continue;
            const Area shown = intersect(op.bounds, screen);
            for (Area& a : areas)
                if (!isEmpty(intersect(a, shown)) && !contains(a, shown)) {
                    a = unite(a, shown);
                    // A larger area may now cut through another such draw, so all are checked
                    // again. The areas grow within the screen and merging lowers their number, so
                    // the loop ends.
                    grown = true;
                }
        }
        if (grown) merge(areas);
    }
    return areas;
}

void DrawListRenderer::replay(const Area& area) {
    // What an opaque draw covers whole needs no drawing under it.
    size_t first = 0;
    // Searches from the topmost operation downwards for one whose cover holds the whole area. If
    // there is none, first stays 0 and painting starts at the background.
    for (size_t i = ops_.size(); i-- > 0;)
        if (ops_[i].hides && contains(ops_[i].cover, area)) {
            first = i;
            break;
        }
    for (size_t i = first; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        // The bounds decide merely whether the draw reaches this area. The clip set below is the
        // item's own clip cut to the area.
        Area clip = intersect(op.bounds, area);
        if (isEmpty(clip)) continue;
        clip = op.clipped ? intersect(op.clip, area) : area;
        const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(renderer_, &r);
        issue(op);
    }
}

// Sets the colour, alpha and blend mode before every draw, because SDL keeps them on the renderer
// and on the texture, where operations sharing a texture would inherit each other's tint.
void DrawListRenderer::issue(const Op& op) {
    const SDL_Color& c = op.color;
    if (op.kind == Op::Kind::Fill) {
        SDL_SetRenderDrawBlendMode(renderer_, op.blend);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &op.dst);
        return;
    }
    if (op.kind == Op::Kind::Geometry) {
        if (op.texture) {
            // The colour is already in the vertices; a tint left by an earlier copy of this
            // texture would be multiplied in as well.
            SDL_SetTextureColorMod(op.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(op.texture, 255);
            SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(renderer_, op.texture, op.vertices.data(), int(op.vertices.size()),
                           op.indices.data(), int(op.indices.size()));
        return;
    }
    SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(op.texture, c.a);
    SDL_SetTextureBlendMode(op.texture, op.blend);
    const SDL_Rect* src = op.wholeSource ? nullptr : &op.src;
    if (op.kind == Op::Kind::Copy)
        SDL_RenderCopyF(renderer_, op.texture, src, &op.dst);
    else
        SDL_RenderCopyExF(renderer_, op.texture, src, &op.dst, op.angle, &op.centre,
                          SDL_RendererFlip(op.flip));
}

// Renders the source once at the drawn size, so that later draws are one-to-one copies that can be
// clipped anywhere. Answers null when the size is zero, too large or SDL refuses; the caller then
// stretches the original.
const DrawListRenderer::Gpu* DrawListRenderer::scaledCopy(const Gpu& gpu, const Rect& source,
                                                          int width, int height) {
    if (width <= 0 || height <= 0 || (long long)width * height > 4096LL * 4096) return nullptr;
    const ScaledKey key{gpu.texture,
                        int(std::lround(source.x)),
                        int(std::lround(source.y)),
                        int(std::lround(source.width)),
                        int(std::lround(source.height)),
                        width,
                        height};
    auto [it, added] = scaled_.try_emplace(key);
    Gpu& copy = it->second;
    copy.lastUsed = frame_;
    // An entry without a texture marks a failed creation. It is not tried again while the same
    // size is asked for every frame, since endFrame() drops an entry once a frame goes by without
    // it.
    if (!added) return copy.texture ? &copy : nullptr;
    copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     width, height);
    if (!copy.texture) return nullptr;
    copy.width = width;
    copy.height = height;
    copy.opaque = gpu.opaque;
    copy.id = ++nextId_;
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy.texture);
    SDL_SetTextureColorMod(gpu.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu.texture, 255);
    // Copies colour and alpha as they are. Blending would mix them with whatever the new target
    // holds, which is undefined at this point.
    SDL_SetTextureBlendMode(gpu.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect src{key.x, key.y, std::max(1, key.w), std::max(1, key.h)};
    SDL_RenderCopy(renderer_, gpu.texture, &src, nullptr);
    // Restores the blend mode upload() gave the original, and then the render target that was
    // active before.
    SDL_SetTextureBlendMode(gpu.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    return &copy;
}

void DrawListRenderer::quad(const Gpu* gpu, Rect source, Rect dst, Color color,
                            const DrawItem& item, int screenHeight, bool flipX, bool flipY) {
    // A null gpu asks for a plain rectangle in the given colour.
    const Gpu* g = gpu ? gpu : &white_;
    if (!g->texture) return;
    SDL_FRect d = toSdl(dst, screenHeight);
    const bool turned = item.rotation != 0 || flipX || flipY;
    if (gpu && software_ && !turned) {
        // Whole pixels, so that the copy is drawn one to one.
        d = {std::round(d.x), std::round(d.y), std::round(d.w), std::round(d.h)};
        // A 32 by 32 source drawn at 63.6 by 64.2 is snapped to 64 by 64 and takes a scaled copy
        // of that size. The copy then becomes the source, so record() sees equal sizes and lets it
        // be clipped exactly.
        const bool sameSize =
            std::lround(source.width) == int(d.w) && std::lround(source.height) == int(d.h);
        if (!sameSize) {
            if (const Gpu* copy = scaledCopy(*gpu, source, int(d.w), int(d.h))) {
                g = copy;
                source = {0, 0, float(copy->width), float(copy->height)};
            }
        }
    }
    const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    // Nothing shows of a fully transparent draw.
    if (c.a == 0) return;
    Op op;
    op.dst = d;
    op.color = c;
    if (!gpu && !turned) {
        // A plain rectangle is a fill, not a stretched picture.
        op.kind = Op::Kind::Fill;
        // Full alpha replaces the pixels, which lets record() treat the rectangle as hiding what
        // is below; anything less must blend.
        op.blend = color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        record(std::move(op));
        return;
    }
    op.texture = g->texture;
    op.textureId = g->id;
    // A turned picture gets transparent corners, which must blend.
    op.blend = g->opaque && color.a >= 1 && !turned ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    op.wholeSource = g == &white_;
    // A source narrower than half a pixel would round to nothing, so each side keeps at least one
    // pixel.
    op.src = {int(std::lround(source.x)), int(std::lround(source.y)),
              std::max(1, int(std::lround(source.width))),
              std::max(1, int(std::lround(source.height)))};
    if (!turned) {
        op.kind = Op::Kind::Copy;
        record(std::move(op));
        return;
    }
    op.kind = Op::Kind::CopyEx;
    op.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down screen: the same turn as counter-clockwise with y up.
    op.angle = -item.rotation;
    // The pivot from the rect's top-left corner, with y down.
    op.centre = {item.pivot.x - dst.x, (dst.y + dst.height) - item.pivot.y};
    // Example for the centre above: a rect at (10, 20) of size 100 by 50 with its pivot at (60,
    // 45) gives 60 - 10 = 50 and 70 - 45 = 25, the middle of the rect.
    record(std::move(op));
}

// Draws the visible wedge as triangles. Plain geometry takes no angle, so the item's rotation is
// applied to every point here.
void DrawListRenderer::radialFill(const Gpu* gpu, Rect source, Rect dst, Color color,
                                  const DrawItem& item, int screenHeight) {
    std::vector<Vec2> outline = wedge(radialFillOf(item));
    const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(outline.size());
    for (Vec2 u : outline) {
        // Three steps in this order: unit square to the item's rect, rotation about the pivot
        // while y still points up, then the flip to SDL's y in the vertex.
        Vec2 p = rotateAbout({dst.x + u.x * dst.width, dst.y + u.y * dst.height}, item.pivot,
                             item.rotation);
        SDL_Vertex v;
        v.position = {p.x, float(screenHeight) - p.y};
        v.color = c;
        v.tex_coord = {0, 0};
        if (gpu) {
            // SDL wants texture coordinates as fractions of the whole texture, hence the division.
            // u.y is reversed because the source counts rows from the top.
            v.tex_coord = {(source.x + u.x * source.width) / gpu->width,
                           (source.y + (1 - u.y) * source.height) / gpu->height};
        }
        vertices.push_back(v);
    }
    std::vector<int> indices;
    // A fan around point 0: an outline of five points gives the three triangles 0-1-2, 0-2-3 and
    // 0-3-4, nine indices in all.
    for (size_t i = 1; i + 1 < vertices.size(); ++i)
        indices.insert(indices.end(), {0, int(i), int(i + 1)});
    if (indices.empty() || c.a == 0) return;
    Op op;
    op.kind = Op::Kind::Geometry;
    op.texture = gpu ? gpu->texture : nullptr;
    op.textureId = gpu ? gpu->id : 0;
    op.vertices = std::move(vertices);
    op.indices = std::move(indices);
    record(std::move(op));
}

// The order matters: the aspect is settled first, so that a partial fill cuts the picture as shown
// and not the item's rect.
void DrawListRenderer::drawImage(const DrawItem& item, int screenHeight) {
    Picture pic = pictureOf(item);
    if (!pic.missing.empty()) {
        drawPlaceholder(item, pic.missing, screenHeight);
        return;
    }
    Rect dst = item.rect;
    Rect src = pic.source;
    if (item.kind == DrawKind::Image && item.preserveAspect && pic.gpu && src.height > 0 &&
        dst.height > 0) {
        // The picture's shape kept inside the rect, centred.
        const float aspect = src.width / src.height;
        // A 100 by 50 picture has aspect 2. In a 100 by 100 rect the ratio 1 is not above 2, so
        // the height becomes 100 / 2 = 50 and y moves up by 25.
        if (dst.width / dst.height > aspect) {
            float w = dst.height * aspect;
            dst.x += (dst.width - w) / 2;
            dst.width = w;
        } else {
            float h = dst.width / aspect;
            dst.y += (dst.height - h) / 2;
            dst.height = h;
        }
    }
    const bool filled = item.kind == DrawKind::Image && item.imageType == Image::Type::Filled;
    const float f = item.fillAmount;
    // An empty fill draws nothing at all, while an amount of 1 or more skips the cutting below and
    // is drawn like an ordinary picture.
    if (filled && f <= 0) return;
    if (filled && f < 1) {
        const int o = item.fillOrigin;
        if (item.fillMethod == Image::FillMethod::Horizontal) {
            // Origin 0 shows the left part, 1 the right part.
            if (o == 1) {
                // The rect and the source are cut by the same fraction, so the picture is cropped
                // and not squeezed. With a width of 200 and f = 0.25, x moves by 150 and 50
                // remain.
                dst.x += dst.width * (1 - f);
                src.x += src.width * (1 - f);
            }
            dst.width *= f;
            src.width *= f;
        } else if (item.fillMethod == Image::FillMethod::Vertical) {
            // Origin 0 shows the bottom part, 1 the top part (the source counts rows down).
            if (o == 1)
                dst.y += dst.height * (1 - f);
            else
                src.y += src.height * (1 - f);
            dst.height *= f;
            src.height *= f;
        } else {
            radialFill(pic.gpu, src, dst, item.color, item, screenHeight);
            return;
        }
    }
    // A negative scale shows here as a flip, per axis.
    quad(pic.gpu, src, dst, item.color, item, screenHeight, item.scale.x < 0, item.scale.y < 0);
}

void DrawListRenderer::drawPlaceholder(const DrawItem& item, const std::string& name,
                                       int screenHeight) {
    Color card = placeholderColor(name);
    // Takes the item's alpha, so a card fades as the real picture would.
    card.a = item.color.a;
    if (item.imageType == Image::Type::Filled && item.fillAmount < 1) {
        // A missing ring or bar still shows how far it is filled, in the card's colour.
        DrawItem shape = item;
        shape.color = card;
        // With neither sprite nor path the copy counts as a plain rectangle, so drawImage()
        // doesn't come back here and the recursion ends after one step.
        shape.sprite.reset();
        shape.spritePath.clear();
        shape.kind = DrawKind::Image;
        drawImage(shape, screenHeight);
        return;
    }
    const Rect r = item.rect;
    const Color edge{card.r * 0.55f, card.g * 0.55f, card.b * 0.55f, card.a};
    // Four percent of the shorter side, held between one and three pixels: a side of 50 gives 2.
    const float border = std::clamp(std::min(r.width, r.height) * 0.04f, 1.0f, 3.0f);
    quad(nullptr, {}, r, edge, item, screenHeight);
    const Rect inner{r.x + border, r.y + border, r.width - 2 * border, r.height - 2 * border};
    if (inner.width > 0 && inner.height > 0) quad(nullptr, {}, inner, card, item, screenHeight);
    // A card that carries its own visible text (a button's "Yes", a panel's question) gets its
    // name small in a corner, so that the real text stays readable over it.
    drawLabel(placeholderLabel(name), inner, item, screenHeight, carriesVisibleText(item));
}

// Looks at the item's object and its children. A text counts when it is active, enabled and not
// empty; an item without an object has none.
bool DrawListRenderer::carriesVisibleText(const DrawItem& item) {
    Object* o = item.object.get();
    if (!o) return false;
    for (Text* t : o->getComponentsInChildren<Text>(false))
        if (t->isActiveAndEnabled() && !t->text.empty()) return true;
    return false;
}

void DrawListRenderer::drawLabel(const std::string& text, Rect rect, const DrawItem& item,
                                 int screenHeight, bool inCorner) {
    // On a smaller card the name would not be readable, and a card whose border leaves no inner
    // space ends here too.
    if (text.empty() || rect.width < 16 || rect.height < 10) return;
    if (inCorner) {
        // Top-left, one small line: y grows upwards, so the top is y + height.
        const float h = std::min(rect.height, 16.0f);
        rect = {rect.x, rect.y + rect.height - h, std::min(rect.width, 160.0f), h};
    }
    DrawItem label;
    label.kind = DrawKind::Text;
    label.text = text;
    const float pad = 2;
    label.rect = {rect.x + pad, rect.y + pad, rect.width - 2 * pad, rect.height - 2 * pad};
    // The card's own pivot and rotation, so that the label turns together with it.
    label.pivot = item.pivot;
    label.rotation = item.rotation;
    // On a 100 by 50 card this is the smaller of 50 * 0.22 = 11 and 100 * 0.16 = 16, so 11 pixels.
    label.fontPixels = std::clamp(std::min(rect.height * 0.22f, rect.width * 0.16f), 8.0f, 28.0f);
    label.alignment = inCorner ? TextAnchor::UpperLeft : TextAnchor::MiddleCenter;
    if (inCorner) label.fontPixels = std::min(label.fontPixels, 12.0f);
    label.color = {1, 1, 1, item.color.a * (inCorner ? 0.7f : 1.0f)};
    label.outline = true;
    label.outlineColor = {0, 0, 0, 0.7f * item.color.a};
    label.outlineDistance = {1, 1};
    drawText(label, screenHeight);
}

namespace {

// One copy of the letters at an offset, in its own colour. A list of them is painted from the
// first to the last, so later layers lie on top.
struct TextLayer {
    int dx, dy;  // pixels, y up
    Color color;
};

// An effect distance in whole pixels; a small one still shows as one pixel.
int wholePixels(float d) {
    // 0.1 gives 0, 0.3 gives 1 and -1.6 gives -2. The sign is put back last, so both directions
    // round alike.
    if (std::fabs(d) < 0.25f) return 0;
    return int(std::copysign(std::max(1.0f, std::round(std::fabs(d))), d));
}

// The letters' coverage (white, alpha) laid over each other in the layers' colours, as
// non-premultiplied ARGB with the letters `marginX`, `marginY` in from the top-left corner.
std::vector<std::uint32_t> compose(SDL_Surface* letters, const std::vector<TextLayer>& layers,
                                   float alpha, int marginX, int marginY, int width, int height) {
    // Accumulated as floats, so that several layers on one pixel don't add up rounding errors. The
    // margins must be at least as large as each layer's offset, because the loops below write
    // without checking bounds, and alpha must be above zero.
    std::vector<float> rgba(size_t(width) * height * 4, 0.0f);
    SDL_LockSurface(letters);
    for (const TextLayer& layer : layers) {
        const float r = layer.color.r, g = layer.color.g, b = layer.color.b;
        // Relative to the strongest layer: with alpha 0.8, an outline of 0.4 is stored at 0.5, and
        // drawing the image at 0.8 brings it back to 0.4.
        const float a = std::clamp(layer.color.a / alpha, 0.0f, 1.0f);
        // The offsets count y upwards while rows count downwards, hence the minus.
        const int ox = marginX + layer.dx, oy = marginY - layer.dy;
        for (int y = 0; y < letters->h; ++y) {
            // Steps by the pitch, since SDL may pad each row beyond its pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(letters->pixels) + size_t(y) * letters->pitch);
            float* out = &rgba[(size_t(y + oy) * width + ox) * 4];
            for (int x = 0; x < letters->w; ++x, out += 4) {
                const float sa = float(row[x] >> 24) / 255 * a;
                // Besides saving work, this keeps oa above zero for the divisions below.
                if (sa <= 0) continue;
                // Source over destination, neither premultiplied.
                const float da = out[3] * (1 - sa), oa = sa + da;
                out[0] = (r * sa + out[0] * da) / oa;
                out[1] = (g * sa + out[1] * da) / oa;
                out[2] = (b * sa + out[2] * da) / oa;
                out[3] = oa;
            }
        }
    }
    SDL_UnlockSurface(letters);
    std::vector<std::uint32_t> argb(size_t(width) * height);
    for (size_t i = 0; i < argb.size(); ++i) {
        const float* p = &rgba[i * 4];
        // Alpha in the top byte, then red, green and blue, as the ARGB8888 texture this is
        // uploaded to expects.
        argb[i] = std::uint32_t(channel(p[3])) << 24 | std::uint32_t(channel(p[0])) << 16 |
                  std::uint32_t(channel(p[1])) << 8 | channel(p[2]);
    }
    return argb;
}

}  // namespace

// Answers the cached image for this text and sets alpha to the strength it must be drawn with.
// Null means that nothing is visible or that rendering failed.
const DrawListRenderer::Gpu* DrawListRenderer::composedText(const DrawItem& item,
                                                            const TextLayout& layout,
                                                            float alignment, float& alpha) {
    // Shadow, the outline's four copies around the letters (as the outline effect draws them),
    // then the letters: composed once in their colours, drawn with one alpha, so that a fade
    // does not compose again.
    std::vector<TextLayer> layers;
    if (item.shadow)
        layers.push_back({wholePixels(item.shadowDistance.x), wholePixels(item.shadowDistance.y),
                          item.shadowColor});
    if (item.outline) {
        const int dx = wholePixels(item.outlineDistance.x),
                  dy = wholePixels(item.outlineDistance.y);
        // Four copies, one towards each diagonal. They go in before the letters so as to lie under
        // them.
        for (auto [sx, sy] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}})
            layers.push_back({sx * dx, sy * dy, item.outlineColor});
    }
    layers.push_back({0, 0, item.color});
    alpha = 0;
    int marginX = 0, marginY = 0;
    for (const TextLayer& l : layers) {
        // The strongest layer sets the alpha of the whole, and the margins leave room for the
        // farthest offset on every side.
        alpha = std::max(alpha, l.color.a);
        marginX = std::max(marginX, std::abs(l.dx));
        marginY = std::max(marginY, std::abs(l.dy));
    }
    // Nothing would show, and the divisions by alpha further down need it above zero.
    if (alpha <= 0) return nullptr;

    // The key names all that shapes the pixels: font, size, line advance, alignment, layers and
    // lines. Separators keep neighbouring values apart, so 1 and 12 don't read like 11 and 2.
    std::string key = layout.fontFile.string();
    key += '\x1f' + std::to_string(layout.pixelSize) + '\x1f' + std::to_string(layout.lineAdvance) +
           '\x1f' + std::to_string(alignment);
    for (const TextLayer& l : layers) {
        // Alpha goes in relative to the strongest layer. Letters at 0.8 with a shadow at 0.4,
        // faded to 0.4 and 0.2, still give 1 and 0.5 and find the same image.
        key += '\x1f' + std::to_string(l.dx) + ',' + std::to_string(l.dy) + ',' +
               std::to_string(channel(l.color.r)) + ',' + std::to_string(channel(l.color.g)) + ',' +
               std::to_string(channel(l.color.b)) + ',' +
               std::to_string(channel(l.color.a / alpha));
    }
    for (const std::string& line : layout.lines) key += '\n' + line;
    auto [it, added] = texts_.try_emplace(std::move(key));
    Gpu& gpu = it->second;
    gpu.lastUsed = frame_;
    // An entry without a texture records a failure, which is not tried again until the sweep in
    // endFrame() removes the entry.
    if (!added) return gpu.texture ? &gpu : nullptr;
    SDL_Surface* letters = fonts_.render(layout, alignment);
    if (!letters) return nullptr;
    const int w = letters->w + 2 * marginX, h = letters->h + 2 * marginY;
    std::vector<std::uint32_t> pixels = compose(letters, layers, alpha, marginX, marginY, w, h);
    SDL_FreeSurface(letters);
    gpu.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!gpu.texture) return nullptr;
    SDL_UpdateTexture(gpu.texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(gpu.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu.texture, SDL_ScaleModeLinear);
    gpu.width = w;
    gpu.height = h;
    // Kept with the image, so that drawText() can place the letters and let the margins stick out.
    gpu.marginX = marginX;
    gpu.marginY = marginY;
    gpu.id = ++nextId_;
    return &gpu;
}

// Lays the text out, fetches its composed image and positions that by the letters alone, leaving
// shadow and outline outside the alignment.
void DrawListRenderer::drawText(const DrawItem& item, int screenHeight) {
    if (item.text.empty() || item.fontPixels < 1) return;
    TextStyle style;
    style.fontPath = item.fontPath;
    style.pixelSize = std::max(1, int(std::lround(item.fontPixels)));
    style.lineSpacing = item.lineSpacing;
    if (item.horizontalOverflow == Text::HorizontalOverflow::Wrap)
        style.wrapWidth = item.rect.width;
    if (item.verticalOverflow == Text::VerticalOverflow::Truncate)
        style.maxHeight = item.rect.height;
    style.alignment = horizontalFraction(item.alignment);
    const TextLayout& layout = fonts_.layout(item.text, style);
    if (layout.lines.empty()) return;
    float alpha = 1;
    const Gpu* gpu = composedText(item, layout, style.alignment, alpha);
    if (!gpu) return;

    // The block of lines sits in the rect by the alignment; lines are aligned inside it.
    const Vec2 box = layout.size();
    const Rect r = item.rect;
    // The free space is split by the alignment: a box 100 wide in a rect 200 wide moves right by
    // 50 at a fraction of 0.5. Text larger than its rect has negative free space and sticks out on
    // both sides.
    const float left = r.x + (r.width - box.x) * horizontalFraction(item.alignment);
    const float top = r.y + r.height - (r.height - box.y) * fractionFromTop(item.alignment);
    const int letterHeight = gpu->height - 2 * gpu->marginY;
    // Rounded to whole pixels so the image is copied one to one and the letters stay sharp. A left
    // edge of 50.4 with margin 1 puts the image at 49 and the letters at 50.
    const Rect dst{std::round(left) - gpu->marginX, std::round(top) - letterHeight - gpu->marginY,
                   float(gpu->width), float(gpu->height)};
    // Drawn in white, because the layers' colours are already in the image; just the shared alpha
    // is applied.
    quad(gpu, {0, 0, float(gpu->width), float(gpu->height)}, dst, {1, 1, 1, alpha}, item,
         screenHeight);
}

// To be called after the frame's drawing: copies stamped with the current frame_ survive, and the
// counter moves on afterwards. Called before drawing, it would throw away every scaled copy.
void DrawListRenderer::endFrame() {
    // A scaled copy lives while its size is drawn every frame (a tweened scale makes one a
    // frame, as SDL's own scaling would).
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastUsed == frame_) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = scaled_.erase(it);
    }
    ++frame_;
    fonts_.endFrame();
    // The remaining caches are swept every 30th frame, so a text last drawn in frame 0 is over the
    // limit of 120 at frame 150 and is freed there.
    if (frame_ % 30 != 0) return;
    // Frees each entry `gone` picks and removes it from its map.
    auto sweep = [this](auto& map, auto gone, auto gpuOf) {
        for (auto it = map.begin(); it != map.end();) {
            if (!gone(it->second)) {
                ++it;
                continue;
            }
            // destroy() comes before the erase, as it needs the entry's texture to find the scaled
            // copies made from it.
            destroy(gpuOf(it->second));
            it = map.erase(it);
        }
    };
    auto entryGpu = [](TextureEntry& e) -> Gpu& { return e.gpu; };
    sweep(
        textures_,
        [&](const TextureEntry& e) {
            // Goes as soon as its Texture object is gone, or after long disuse while that still
            // lives; drawing it again then uploads it anew.
            return e.texture.expired() || frame_ - e.gpu.lastUsed > kUnusedLifetime;
        },
        entryGpu);
    // Pictures loaded by path have no age limit: their upload stays while the Texture object
    // exists, however long it goes undrawn.
    sweep(
        paths_, [](const TextureEntry& e) { return e.texture.expired(); }, entryGpu);
    sweep(
        texts_, [&](const Gpu& g) { return frame_ - g.lastUsed > kUnusedLifetime; },
        [](Gpu& g) -> Gpu& { return g; });
}

}  // namespace engine
