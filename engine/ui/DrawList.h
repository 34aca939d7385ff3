#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class Engine;
class Graphic;
class Object;
class Texture;

enum class DrawKind { Image, RawImage, Text };

// One graphic to draw, in screen pixels. The window backend draws the list; tests read it.
struct DrawItem {
    DrawKind kind = DrawKind::Image;
    Ref<Object> object;
    Rect rect;                 // before rotation
    Vec2 pivot;                // the point the rotation turns about
    float rotation = 0;        // degrees, counter-clockwise
    Vec2 scale{1, 1};          // the scale down the tree (already applied to rect)
    Color color;               // with the canvas groups' alpha multiplied in
    std::optional<Rect> clip;  // from masks above the graphic
    int sortingOrder = 0;      // of the canvas it draws with

    // Image
    std::string spritePath;
    std::shared_ptr<Sprite> sprite;
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // RawImage
    std::string texturePath;
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    // Text
    std::string text;
    std::string fontPath;
    int fontSize = 0;      // canvas units, after best fit
    float fontPixels = 0;  // on screen
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    Text::HorizontalOverflow horizontalOverflow = Text::HorizontalOverflow::Wrap;
    Text::VerticalOverflow verticalOverflow = Text::VerticalOverflow::Truncate;

    // Effects (distances in pixels, colours with the alpha rules applied)
    bool outline = false;
    Color outlineColor;
    Vec2 outlineDistance;
    bool shadow = false;
    Color shadowColor;
    Vec2 shadowDistance;
};

// A graphic that can take a pointer hit, with what the canvas groups above it allow. The event
// system hits the last containing candidate that blocks raycasts.
struct RaycastCandidate {
    Ref<Object> object;
    Ref<Graphic> graphic;
    Rect rect;  // screen pixels
    std::optional<Rect> clip;
    bool blocksRaycasts = true;
    bool interactable = true;
    int sortingOrder = 0;

    bool contains(Vec2 screenPoint) const;
};

// Every visible graphic in drawing order: canvases by sorting order (ties in stage order),
// within a canvas depth first in sibling order. Hidden objects, disabled graphics or canvases,
// and fully transparent results are left out. Layout is not run here (it runs each frame).
std::vector<DrawItem> buildDrawList(Engine& engine);

// Every active, enabled raycast-target graphic under a canvas, in drawing order, whatever its
// alpha.
std::vector<RaycastCandidate> raycastTargets(Engine& engine);

// Whether a tap at the centre of `o` would land on something else: a blocking target of
// `targets` (in drawing order, as raycastTargets gives them) drawn after `o`'s own last hit
// target, not part of `o`, contains that centre, as a popup's dark layer covers the screen
// below it. An object that takes no hits itself gives nothing to judge by and is not covered.
bool isCovered(const std::vector<RaycastCandidate>& targets, const Object* o);

}  // namespace engine
