#pragma once

#include "engine/core/Math.h"

namespace engine {

class Object;

// Rect math for UI objects, with the platform's rect-transform meaning.
//
// Canvas units: the space of a screen-overlay canvas, origin at the bottom-left of the screen,
// y up, one unit = scaleFactor pixels. A root object with a Canvas is driven to cover the
// screen (its own anchors, size and position are not read).
//
// A rect object (Transform::isRect) sits at anchoredPosition from its anchor reference point
// (the point between its anchors chosen by its pivot) and is (anchorMax - anchorMin) * parent
// size + sizeDelta big; only localPosition.z is read for it. Any other object sits at
// localPosition from its parent's pivot and is sizeDelta big around its pivot. Positions follow
// the parents' positions, rotations (about z) and scales; rects stay axis-aligned (rotation is
// carried to drawing separately).

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Bottom, Top };

// The parent's rect in the parent's own space (relative to its pivot); for a root, the canvas
// area (0, 0, screen / scaleFactor).
Rect parentRectOf(const Object* o);
// The object's rect in its own space, relative to its pivot.
Rect localRect(const Object* o);
// The pivot's position in the parent's space (the parent's pivot is the origin).
Vec3 localPositionOf(const Object* o);
void setLocalPosition(Object* o, Vec3 position);

// In canvas units: the pivot's position, the rect, and the scale and rotation down the tree.
Vec3 worldPosition(const Object* o);
void setWorldPosition(Object* o, Vec3 position);
Rect worldRect(const Object* o);
Vec2 worldScale(const Object* o);
float worldRotation(const Object* o);  // degrees about z

// The topmost object with a Canvas among the object and its parents; none outside a canvas.
Object* rootCanvasObject(const Object* o);
// Screen pixels per canvas unit for the object's canvas (1 outside a canvas or without scaler).
float canvasScaleFactor(const Object* o);
Vec2 canvasToScreen(const Object* canvasObject, Vec2 canvasPoint);
Vec2 screenToCanvas(const Object* canvasObject, Vec2 screenPoint);
// The main camera's world point of a screen point (pixels, origin bottom-left) for objects
// under that canvas: in canvas units, whatever the window's size and shape; z is kept.
Vec3 screenToWorldPoint(const Object* canvasObject, Vec3 screenPoint);
// The object's rect in screen pixels: what drawing and raycasts use.
Rect screenRect(const Object* o);

// Offsets of the rect's lower-left and upper-right corners from their anchors.
Vec2 offsetMin(const Object* o);
Vec2 offsetMax(const Object* o);
void setOffsetMin(Object* o, Vec2 offset);
void setOffsetMax(Object* o, Vec2 offset);
// Sets the rect's size along an axis, keeping the anchors (and the pivot in place).
void setSizeWithCurrentAnchors(Object* o, RectAxis axis, float size);
// Anchors the rect to one parent edge, `inset` from it, `size` big along that axis.
void setInsetAndSizeFromParentEdge(Object* o, RectEdge edge, float inset, float size);

}  // namespace engine
