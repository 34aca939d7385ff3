#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Engine;
class FontLibrary;
class Texture;
struct TextLayout;

// Draws the engine's draw list with an SDL renderer into a viewport: sprites (PNG or WebP
// resources, or code-made textures) tinted, scaled, rotated and filled; texts with their
// alignment, wrapping, outline and shadow; and, where a picture is missing, a card of a colour
// taken from its name with the name written on it, so a person can still find their way.
class DrawListRenderer {
  public:
    DrawListRenderer(Engine& engine, SDL_Renderer* renderer, FontLibrary& fonts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Draws the background and the items in order; positions are screen pixels of a screen
    // `screenWidth` x `screenHeight` (origin bottom-left), which the renderer's viewport maps
    // into the window.
    void draw(const std::vector<DrawItem>& items, int screenWidth, int screenHeight,
              Color background);
    // The picture on the renderer's target is not the last frame's any more (a new window
    // surface, a resize, drawing elsewhere): the next frame is drawn whole.
    void invalidate() { previousValid_ = false; }
    // Whether the next frame is drawn whole.
    bool drawsWhole() const { return !software_ || !previousValid_; }
    // A part of the screen in viewport pixels, rows from the top.
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // What the last draw drew again (the whole screen when drawn whole).
    const std::vector<Area>& redrawn() const { return redrawn_; }
    // Frees textures that nothing draws any more.
    void endFrame();

    // The colour of a missing picture's card: the same name always gets the same colour.
    static Color placeholderColor(std::string_view name);
    // What a card says: the last part of the picture's path.
    static std::string placeholderLabel(std::string_view name);

  private:
    struct Gpu {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;           // every pixel fully covered: copied without blending
        int marginX = 0, marginY = 0;  // of a composed text, around its letters
        long long lastUsed = 0;
        unsigned long long id = 0;  // never the same for two pictures, unlike the address
    };
    // One renderer call of a frame, with the state it is made in.
    struct Op;
    struct Picture {
        const Gpu* gpu = nullptr;  // null: a plain or placeholder rectangle
        Rect source;               // texture pixels, y down
        std::string missing;       // the name of a picture that is missing
    };

    Picture pictureOf(const DrawItem& item);
    const Gpu* fromTexture(const std::shared_ptr<const Texture>& texture);
    const Gpu* fromPath(const std::string& path);
    Gpu upload(const Texture& texture);
    void destroy(Gpu& gpu);

    void drawImage(const DrawItem& item, int screenHeight);
    void drawText(const DrawItem& item, int screenHeight);
    void drawPlaceholder(const DrawItem& item, const std::string& name, int screenHeight);
    void drawLabel(const std::string& text, Rect rect, const DrawItem& item, int screenHeight,
                   bool inCorner = false);
    static bool carriesVisibleText(const DrawItem& item);
    // One textured (or, without a texture, plain) quad: `dst` in screen pixels turned
    // `rotation` degrees about `pivot`.
    void quad(const Gpu* gpu, Rect source, Rect dst, Color color, const DrawItem& item,
              int screenHeight, bool flipX = false, bool flipY = false);
    void radialFill(const Gpu* gpu, Rect source, Rect dst, Color color, const DrawItem& item,
                    int screenHeight);
    void setClip(const DrawItem& item, int screenHeight);
    void record(Op op);
    // The parts of the screen where this frame's calls differ from the last frame's.
    std::vector<Area> changedAreas(int width, int height) const;
    void replay(const Area& area);
    void issue(const Op& op);
    // The software renderer scales through a temporary picture on every draw; a size drawn
    // again and again is scaled once instead. None when it cannot be made.
    const Gpu* scaledCopy(const Gpu& gpu, const Rect& source, int width, int height);
    const Gpu* composedText(const DrawItem& item, const TextLayout& layout, float alignment,
                            float& alpha);

    Engine& engine_;
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    long long frame_ = 0;
    unsigned long long nextId_ = 0;
    Gpu white_;
    bool clipped_ = false;
    Area clip_;
    std::vector<Op> ops_, previous_;
    bool previousValid_ = false;
    std::vector<Area> redrawn_;
    struct TextureEntry {
        std::weak_ptr<const Texture> texture;
        Gpu gpu;
    };
    std::map<const Texture*, TextureEntry> textures_;
    std::map<std::string, TextureEntry> paths_;
    std::set<std::string> missing_;
    std::unordered_map<std::string, Gpu> texts_;
    bool software_ = false;
    struct ScaledKey {
        SDL_Texture* texture;
        int x, y, w, h, width, height;
        auto operator<=>(const ScaledKey&) const = default;
    };
    std::map<ScaledKey, Gpu> scaled_;
};

}  // namespace engine
