#pragma once

#include <functional>

#include "engine/anim/PropertyTween.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Math.h"

namespace engine {

class Object;
class Component;
class Engine;
class Graphic;
class Image;
class CanvasGroup;
class AudioSource;

// Tweens of the common properties of objects and UI components, each targeted at what it
// writes (so it dies with it) and driving the value from where it is at the start.

// Positions: world position in canvas units, the position in the parent's space, and the
// anchored position of a rect.
PropertyTween<Vec3>& doMove(Object& object, Vec3 to, double duration);
PropertyTween<Vec3>& doLocalMove(Object& object, Vec3 to, double duration);
PropertyTween<float>& doLocalMoveX(Object& object, float to, double duration);
PropertyTween<float>& doLocalMoveY(Object& object, float to, double duration);
PropertyTween<Vec2>& doAnchorPos(Object& object, Vec2 to, double duration);
PropertyTween<float>& doAnchorPosX(Object& object, float to, double duration);
PropertyTween<float>& doAnchorPosY(Object& object, float to, double duration);
PropertyTween<Vec2>& doSizeDelta(Object& object, Vec2 to, double duration);

// Local scale: all three axes to one value, to a vector, or one axis.
PropertyTween<Vec3>& doScale(Object& object, float to, double duration);
PropertyTween<Vec3>& doScale(Object& object, Vec3 to, double duration);
PropertyTween<float>& doScaleX(Object& object, float to, double duration);
PropertyTween<float>& doScaleY(Object& object, float to, double duration);
PropertyTween<float>& doScaleZ(Object& object, float to, double duration);

// Rotation about z in degrees (world or local), turning the short way round.
PropertyTween<float>& doRotate(Object& object, float toDegrees, double duration);
PropertyTween<float>& doLocalRotate(Object& object, float toDegrees, double duration);

// A springy push of the local scale by `punch` that swings back to where it was, `vibrato`
// swings a second, each swing back reaching `elasticity` (0..1) of the push.
Tween& doPunchScale(Object& object, Vec3 punch, double duration, int vibrato = 10,
                    float elasticity = 1);

// Colour and opacity of an image or text, a canvas group's alpha, an image's fill, a sound's
// volume.
PropertyTween<Color>& doColor(Graphic& graphic, Color to, double duration);
PropertyTween<float>& doFade(Graphic& graphic, float toAlpha, double duration);
PropertyTween<float>& doFade(CanvasGroup& group, float toAlpha, double duration);
PropertyTween<float>& doFillAmount(Image& image, float to, double duration);
PropertyTween<float>& doVolume(AudioSource& source, float to, double duration);

// Any float, on the current engine; `target` (optional) is what the tween dies with.
PropertyTween<float>& doFloat(std::function<float()> getter, std::function<void(float)> setter,
                              float to, double duration, Trackable* target = nullptr);

// A new empty sequence.
Sequence& newSequence(Engine& engine);

// Kills the tweens targeted at the object or component; with `complete` they end first.
int doKill(Object& object, bool complete = false);
int doKill(Component& component, bool complete = false);

}  // namespace engine
