/*
 * Builds tweens that drive one property of an object or component through a getter and a setter
 * lambda. The property shortcuts capture a raw pointer to what they write, hand the lambdas to the
 * engine's tween service and name that same object or component as the tween's target. The service
 * owns the tween, and the caller gets a reference for further settings. Rotations take a path of
 * their own that picks the shorter turn, and the scale punch uses its own kind of tween.
 */
#include "engine/anim/TweenShortcuts.h"

#include <cmath>

#include "engine/anim/PunchTween.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

// A turn that takes the short way round: the end moves by whole turns to within half a turn
// of the start.
class AngleTween : public PropertyTween<float> {
  public:
    using PropertyTween<float>::PropertyTween;

  protected:
    // The remainder lies in -180..180, so a turn from 350 to 10 has the difference -340, which
    // becomes 20, and the end moves to 370. The driven angle can therefore leave 0..360. The start
    // is left as it is.
    void adjust(float& start, float& end) override {
        float delta = std::remainder(end - start, 360.0f);
        end = start + delta;
    }
};

// The lambdas given here hold raw pointers, so the target must be what they point to or its owner;
// without it the tween would not be tied to that object's life.
template <class T>
PropertyTween<T>& tweenOf(Trackable& target, Engine& engine, typename PropertyTween<T>::Getter get,
                          typename PropertyTween<T>::Setter set, T to, double duration) {
    auto& t = Tweens::of(engine).to<T>(std::move(get), std::move(set), to, duration);
    t.setTarget(&target);
    return t;
}

// Works like tweenOf, but Tweens::to makes a plain PropertyTween, so the AngleTween is built here
// and given to the service through add.
PropertyTween<float>& angleTween(Object& o, PropertyTween<float>::Getter get,
                                 PropertyTween<float>::Setter set, float to, double duration) {
    auto& tweens = Tweens::of(o.engine());
    auto& t = tweens.add(
        std::make_unique<AngleTween>(tweens, std::move(get), std::move(set), to, duration));
    t.setTarget(&o);
    return t;
}

}  // namespace

// Reads and writes go through the world position helpers at every call; nothing about the parent
// is stored in the tween.
PropertyTween<Vec3>& doMove(Object& object, Vec3 to, double duration) {
    Object* o = &object;
    return tweenOf<Vec3>(
        object, object.engine(), [o] { return worldPosition(o); },
        [o](const Vec3& v) { setWorldPosition(o, v); }, to, duration);
}

PropertyTween<Vec3>& doLocalMove(Object& object, Vec3 to, double duration) {
    Object* o = &object;
    return tweenOf<Vec3>(
        object, object.engine(), [o] { return localPositionOf(o); },
        [o](const Vec3& v) { setLocalPosition(o, v); }, to, duration);
}

PropertyTween<float>& doLocalMoveX(Object& object, float to, double duration) {
    Object* o = &object;
    return tweenOf<float>(
        object, object.engine(), [o] { return localPositionOf(o).x; },
        [o](const float& x) {
            // The other two coordinates are read again at each write. A tween of y running at the
            // same time keeps its progress, which a vector saved at the start would overwrite.
            Vec3 p = localPositionOf(o);
            setLocalPosition(o, {x, p.y, p.z});
        },
        to, duration);
}

PropertyTween<float>& doLocalMoveY(Object& object, float to, double duration) {
    Object* o = &object;
    return tweenOf<float>(
        object, object.engine(), [o] { return localPositionOf(o).y; },
        [o](const float& y) {
            // As for x, the current x and z are kept, so both axes can be driven by separate
            // tweens at once.
            Vec3 p = localPositionOf(o);
            setLocalPosition(o, {p.x, y, p.z});
        },
        to, duration);
}

// The lambdas write to the transform, but the target is the object that gave it, so doKill on the
// object finds this tween.
PropertyTween<Vec2>& doAnchorPos(Object& object, Vec2 to, double duration) {
    Transform* t = &object.transform();
    return tweenOf<Vec2>(
        object, object.engine(), [t] { return t->anchoredPosition; },
        [t](const Vec2& v) { t->anchoredPosition = v; }, to, duration);
}

// Writes x alone and can run beside doAnchorPosY. Beside doAnchorPos, which writes both
// coordinates, the tween that started later decides x.
PropertyTween<float>& doAnchorPosX(Object& object, float to, double duration) {
    Transform* t = &object.transform();
    return tweenOf<float>(
        object, object.engine(), [t] { return t->anchoredPosition.x; },
        [t](const float& x) { t->anchoredPosition.x = x; }, to, duration);
}

PropertyTween<float>& doAnchorPosY(Object& object, float to, double duration) {
    Transform* t = &object.transform();
    return tweenOf<float>(
        object, object.engine(), [t] { return t->anchoredPosition.y; },
        [t](const float& y) { t->anchoredPosition.y = y; }, to, duration);
}

PropertyTween<Vec2>& doSizeDelta(Object& object, Vec2 to, double duration) {
    Transform* t = &object.transform();
    return tweenOf<Vec2>(
        object, object.engine(), [t] { return t->sizeDelta; },
        [t](const Vec2& v) { t->sizeDelta = v; }, to, duration);
}

// One number goes to all three axes: 1.5 becomes {1.5, 1.5, 1.5}, so any difference between the
// axes is gone at the end.
PropertyTween<Vec3>& doScale(Object& object, float to, double duration) {
    return doScale(object, Vec3{to, to, to}, duration);
}

PropertyTween<Vec3>& doScale(Object& object, Vec3 to, double duration) {
    Transform* t = &object.transform();
    return tweenOf<Vec3>(
        object, object.engine(), [t] { return t->localScale; },
        [t](const Vec3& v) { t->localScale = v; }, to, duration);
}

// The single-axis scales leave the other axes alone, so stretching x while squashing y takes two
// tweens, each with its own easing.
PropertyTween<float>& doScaleX(Object& object, float to, double duration) {
    Transform* t = &object.transform();
    return tweenOf<float>(
        object, object.engine(), [t] { return t->localScale.x; },
        [t](const float& v) { t->localScale.x = v; }, to, duration);
}

PropertyTween<float>& doScaleY(Object& object, float to, double duration) {
    Transform* t = &object.transform();
    return tweenOf<float>(
        object, object.engine(), [t] { return t->localScale.y; },
        [t](const float& v) { t->localScale.y = v; }, to, duration);
}

PropertyTween<float>& doScaleZ(Object& object, float to, double duration) {
    Transform* t = &object.transform();
    return tweenOf<float>(
        object, object.engine(), [t] { return t->localScale.z; },
        [t](const float& v) { t->localScale.z = v; }, to, duration);
}

PropertyTween<float>& doRotate(Object& object, float toDegrees, double duration) {
    Object* o = &object;
    return angleTween(
        object, [o] { return worldRotation(o); },
        [o](const float& world) {
            // The parent's angle is read at each write, so the object holds its world angle while
            // the parent turns: world 90 under a parent at 30 writes a local 60. Without a parent
            // the two angles are the same.
            const float parent = o->parent() ? worldRotation(o->parent()) : 0;
            o->transform().localEulerAngles.z = world - parent;
        },
        toDegrees, duration);
}

// Reads and writes the angle relative to the parent, so a turning parent carries the object along,
// unlike with doRotate.
PropertyTween<float>& doLocalRotate(Object& object, float toDegrees, double duration) {
    Transform* t = &object.transform();
    return angleTween(
        object, [t] { return t->localEulerAngles.z; },
        [t](const float& z) { t->localEulerAngles.z = z; }, toDegrees, duration);
}

Tween& doPunchScale(Object& object, Vec3 punch, double duration, int vibrato, float elasticity) {
    Transform* t = &object.transform();
    auto& tweens = Tweens::of(object.engine());
    // A punch takes no end value, only a push, and is returned as a plain Tween. It writes the
    // same localScale as doScale, so the two compete when they overlap.
    auto& tween = tweens.add(std::make_unique<PunchTween>(
        tweens, [t] { return t->localScale; }, [t](const Vec3& v) { t->localScale = v; }, punch,
        duration, vibrato, elasticity));
    tween.setTarget(&object);
    return tween;
}

// The target is the component and not its object. doKill on the object therefore does not match
// this tween; doKill on the graphic does.
PropertyTween<Color>& doColor(Graphic& graphic, Color to, double duration) {
    Graphic* g = &graphic;
    return tweenOf<Color>(
        graphic, graphic.engine(), [g] { return g->color; }, [g](const Color& c) { g->color = c; },
        to, duration);
}

// Only the alpha is written, so the red, green and blue can change meanwhile. A doColor on the
// same graphic writes alpha too.
PropertyTween<float>& doFade(Graphic& graphic, float toAlpha, double duration) {
    Graphic* g = &graphic;
    return tweenOf<float>(
        graphic, graphic.engine(), [g] { return g->color.a; },
        [g](const float& a) { g->color.a = a; }, toAlpha, duration);
}

PropertyTween<float>& doFade(CanvasGroup& group, float toAlpha, double duration) {
    CanvasGroup* g = &group;
    return tweenOf<float>(
        group, group.engine(), [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; },
        toAlpha, duration);
}

PropertyTween<float>& doFillAmount(Image& image, float to, double duration) {
    Image* i = &image;
    return tweenOf<float>(
        image, image.engine(), [i] { return i->fillAmount(); },
        [i](const float& v) { i->setFillAmount(v); }, to, duration);
}

PropertyTween<float>& doVolume(AudioSource& source, float to, double duration) {
    AudioSource* s = &source;
    return tweenOf<float>(
        source, source.engine(), [s] { return s->volume(); },
        [s](const float& v) { s->setVolume(v); }, to, duration);
}

PropertyTween<float>& doFloat(std::function<float()> getter, std::function<void(float)> setter,
                              float to, double duration, Trackable* target) {
    // There is no object to ask for an engine, so the current one is used.
    auto& t = Tweens::of(currentEngine())
                  .to<float>(
                      std::move(getter), [set = std::move(setter)](const float& v) { set(v); }, to,
                      duration);
    // With a null target no kill by target reaches this tween, so whatever the getter and setter
    // touch must outlive it, or the caller must kill it by other means.
    t.setTarget(target);
    return t;
}

Sequence& newSequence(Engine& engine) {
    return Tweens::of(engine).sequence();
}

int doKill(Object& object, bool complete) {
    // Compares addresses, so only tweens aimed at the object itself match, not those aimed at its
    // components. The answer counts the tweens found.
    return Tweens::of(object.engine()).kill(&object, complete);
}

int doKill(Component& component, bool complete) {
    return Tweens::of(component.engine()).kill(&component, complete);
}

}  // namespace engine
