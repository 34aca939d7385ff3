/*
 * Walks the stage once per call and turns it into a flat list, either of items to draw or of
 * objects a pointer can hit. Both lists come from the same batches, one per canvas that sorts on
 * its own, so what is drawn last is also what is hit first. collect carries the batch index and
 * the clip down the tree, and the two builders then apply their own filters. Nothing is kept
 * between calls, so a list describes the stage only as it was when built.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

namespace {

// Holds either a graphic or a particle system, and the other pointer is null, so readers must test
// before use. The clip comes from the masks above the object, not from its own.
struct Visit {
    Graphic* graphic;
    std::optional<Rect> clip;
    bool hiddenByMask;
    ParticleSystem* particles = nullptr;  // in place of a graphic
};

struct Batch {
    int sortingOrder;
    std::vector<Visit> visits;
};

// Rects that do not meet give a zero size, not a negative one: x 0 to 10 against x 20 to 30 gives
// x0 = 20, x1 = 10 and width 0.
Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

template <class T>
bool hasEnabled(const Object* o) {
    auto* c = o->getComponent<T>();
    return c && c->enabled();
}

// Gathers graphics by canvas batch: a root canvas or a nested canvas that overrides sorting
// starts a batch; graphics outside any canvas are not drawn.
void collect(Object* o, int batch, std::optional<Rect> clip, std::vector<Batch>& batches) {
    // Testing the object's own flag is enough, because an inactive parent has already ended the
    // walk above it.
    if (!o->activeSelf() || o->isDestroyed()) return;
    if (auto* canvas = o->getComponent<Canvas>()) {
        if (!canvas->enabled()) return;
        // A batch of -1 means no canvas has been met yet. A nested canvas that does not override
        // the sorting keeps its parent's batch.
        if (batch < 0 || canvas->overrideSorting) {
            // The batch is passed on as an index because a later push_back can move the vector's
            // elements and leave a reference dangling.
            batches.push_back({canvas->sortingOrder, {}});
            batch = int(batches.size()) - 1;
        }
    }
    if (batch < 0) {
        for (Object* c : o->children()) collect(c, batch, clip, batches);
        return;
    }
    auto* mask = o->getComponent<Mask>();
    bool masking = mask && mask->enabled();
    // These visits are stored before the clip is narrowed below, so a mask's own graphic is not
    // clipped by itself. A graphic the mask hides is still recorded, since it can take pointer
    // hits.
    for (Graphic* g : o->getComponents<Graphic>())
        if (g->enabled())
            batches[batch].visits.push_back({g, clip, masking && !mask->showMaskGraphic});
    for (ParticleSystem* ps : o->getComponents<ParticleSystem>())
        if (ps->enabled() && !ps->particles().empty())
            batches[batch].visits.push_back({nullptr, clip, false, ps});
    // Only the children get the narrower clip. Nested masks intersect, and a nested canvas with
    // its own sorting inherits the clip too.
    if (masking || hasEnabled<RectMask2D>(o)) {
        Rect r = screenRect(o);
        clip = clip ? intersect(*clip, r) : r;
    }
    for (Object* c : o->children()) collect(c, batch, clip, batches);
}

std::vector<Batch> batchesInDrawingOrder(Engine& engine) {
    std::vector<Batch> batches;
    for (Object* root : engine.stage().roots()) collect(root, -1, std::nullopt, batches);
    // The sort must be stable: batches of equal order keep the order in which the walk met them.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    return batches;
}

void addEffects(DrawItem& item, const Graphic& g, float groupAlpha, float pixelsPerUnit) {
    // The query for Shadow also finds outlines, which derive from it, and the cast below tells
    // them apart. An item has room for one of each, so the last enabled one wins.
    for (Shadow* s : g.object()->getComponents<Shadow>()) {
        if (!s->enabled()) continue;
        Color c = s->effectColor;
        // With effect, graphic and group alphas of 0.5 each, the result is 0.125, or 0.25 when the
        // graphic's alpha is not used.
        c.a *= (s->useGraphicAlpha ? g.color.a : 1.0f) * groupAlpha;
        Vec2 d{s->effectDistance.x * pixelsPerUnit * item.scale.x,
               s->effectDistance.y * pixelsPerUnit * item.scale.y};
        if (dynamic_cast<Outline*>(s)) {
            item.outline = true;
            item.outlineColor = c;
            item.outlineDistance = d;
        } else {
            item.shadow = true;
            item.shadowColor = c;
            item.shadowDistance = d;
        }
    }
}

DrawItem makeItem(Engine& engine, Graphic& g, const Visit& v, int sortingOrder, float alpha) {
    Object* o = g.object();
    DrawItem item;
    item.object = o;
    item.rect = screenRect(o);
    float pixelsPerUnit = canvasScaleFactor(o);
    item.pivot = worldPosition(o).xy() * pixelsPerUnit;
    item.rotation = worldRotation(o);
    item.scale = worldScale(o);
    item.color = Color{g.color.r * g.tint.r, g.color.g * g.tint.g, g.color.b * g.tint.b,
                       g.color.a * g.tint.a * alpha};
    item.clip = v.clip;
    item.sortingOrder = sortingOrder;
    if (auto* img = dynamic_cast<Image*>(&g)) {
        item.kind = DrawKind::Image;
        item.spritePath = img->spritePath;
        item.sprite = img->sprite;
        item.imageType = img->type;
        item.fillMethod = img->fillMethod;
        item.fillAmount = img->fillAmount();
        item.fillOrigin = img->fillOrigin;
        item.fillClockwise = img->fillClockwise;
        item.preserveAspect = img->preserveAspect;
    } else if (auto* raw = dynamic_cast<RawImage*>(&g)) {
        item.kind = DrawKind::RawImage;
        item.texturePath = raw->texturePath;
        item.texture = raw->texture;
        item.uvRect = raw->uvRect;
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
        item.kind = DrawKind::Text;
        item.text = text->text;
        item.fontPath = text->fontPath;
        Rect local = localRect(o);
        item.fontSize = TextMeasure::fittedFontSize(engine, *text, {local.width, local.height});
        // A font of 20 units at 1.5 pixels per unit and a y scale of 0.5 is 15 pixels high. The
        // absolute value keeps a mirrored text's size positive.
        item.fontPixels = item.fontSize * pixelsPerUnit * std::abs(item.scale.y);
        item.alignment = text->alignment;
        item.lineSpacing = text->lineSpacing;
        item.horizontalOverflow = text->horizontalOverflow;
        item.verticalOverflow = text->verticalOverflow;
    }
    addEffects(item, g, alpha, pixelsPerUnit);
    return item;
}

// One image per live particle, centred on the effect's object plus the particle's offset.
void addParticles(const ParticleSystem& ps, const Visit& v, int sortingOrder,
                  std::vector<DrawItem>& out) {
    Object* o = ps.object();
    const float alpha = CanvasGroup::stateOf(o).alpha;
    if (alpha <= 0) return;
    const float pixelsPerUnit = canvasScaleFactor(o);
    const Vec2 scale = worldScale(o);
    const Vec2 origin = worldPosition(o).xy();
    const float turn = worldRotation(o);
    for (const ParticleSystem::Particle& p : ps.particles()) {
        Color c = ps.colorOf(p);
        c.a *= alpha;
        if (c.a <= 0) continue;
        const float side = ps.sizeOf(p) * pixelsPerUnit;
        // The offset is scaled before it joins the origin: origin 100, offset 10, scale 2 and 1.5
        // pixels per unit give (100 + 20) * 1.5 = 180.
        const Vec2 centre{(origin.x + p.position.x * scale.x) * pixelsPerUnit,
                          (origin.y + p.position.y * scale.y) * pixelsPerUnit};
        DrawItem item;
        item.kind = DrawKind::Image;
        item.object = o;
        item.scale = scale;
        const float w = side * std::abs(scale.x), h = side * std::abs(scale.y);
        item.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
        item.pivot = centre;
        item.rotation = turn + p.rotation;
        item.color = c;
        item.clip = v.clip;
        item.sortingOrder = sortingOrder;
        item.spritePath = ps.spritePath;
        out.push_back(std::move(item));
    }
}

}  // namespace

bool RaycastCandidate::contains(Vec2 p) const {
    return rect.contains(p) && (!clip || clip->contains(p));
}

std::vector<DrawItem> buildDrawList(Engine& engine) {
    std::vector<DrawItem> out;
    for (const Batch& b : batchesInDrawingOrder(engine)) {
        for (const Visit& v : b.visits) {
            if (v.particles) {
                addParticles(*v.particles, v, b.sortingOrder, out);
                continue;
            }
            if (v.hiddenByMask) continue;
            float alpha = CanvasGroup::stateOf(v.graphic->object()).alpha;
            // A graphic is skipped when colour, tint or group alpha brings the product to zero,
            // before the cost of building its item.
            if (alpha <= 0 || v.graphic->color.a * v.graphic->tint.a * alpha <= 0) continue;
            out.push_back(makeItem(engine, *v.graphic, v, b.sortingOrder, alpha));
        }
    }
    return out;
}

std::vector<RaycastCandidate> raycastTargets(Engine& engine) {
    std::vector<RaycastCandidate> out;
    for (const Batch& b : batchesInDrawingOrder(engine)) {
        for (const Visit& v : b.visits) {
            if (!v.graphic || !v.graphic->raycastTarget) continue;
            Object* o = v.graphic->object();
            // The group's flags are passed on and not filtered here, so callers must test
            // blocksRaycasts themselves.
            CanvasGroup::State s = CanvasGroup::stateOf(o);
            out.push_back({o, v.graphic, screenRect(o), v.clip, s.blocksRaycasts, s.interactable,
                           b.sortingOrder});
        }
    }
    return out;
}

bool isCovered(const std::vector<RaycastCandidate>& targets, const Object* o) {
    if (!o) return false;
    auto partOf = [o](const RaycastCandidate& c) {
        const Object* t = c.object.get();
        return t && (t == o || t->isChildOf(o));
    };
    // Searching from the back finds the part of the object that is drawn last.
    auto own = std::find_if(targets.rbegin(), targets.rend(), partOf);
    if (own == targets.rend()) return false;
    const Vec2 centre = screenRect(o).center();
    // The base of a reverse iterator is the element after it in forward order, so only targets
    // drawn later are tested. If the object's last target is at index 3 of 6, indexes 4 and 5 are
    // looked at.
    return std::any_of(own.base(), targets.end(), [&](const RaycastCandidate& c) {
        return c.blocksRaycasts && c.object && !partOf(c) && c.contains(centre);
    });
}

}  // namespace engine
