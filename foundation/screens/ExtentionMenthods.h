#pragma once

#include <string_view>

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

// Small shared operations on objects and texts, used by the screen stack and the services.
class ExtentionMenthods {
  public:
    // Runs the object's opening transition when it carries a WindowTransition; answers whether
    // it did.
    static bool OnWindowSpawned(engine::Object* window);
    // Runs the closing transition of a window that carries a WindowTransition and takes it off
    // the screen stack when it is the top; answers whether it had a transition.
    static bool OnWindowDepawned(engine::Object* window);

    // Local position zero, scale one and a zero size offset, so that the rect fills its parent
    // as its anchors say.
    static void ResetRectTransform(engine::Object* o);
    // The same, 700 units towards the viewer.
    static void ResetRectTransformFB(engine::Object* o);

    // The integer the text spells (optional sign and decimal digits, white space around them),
    // else the default; a number beyond the int range also gives the default.
    static int TryParseInt(std::string_view text, int defaultValueToReturn);
    // The decimal number the text spells (sign, fraction, exponent, white space around it),
    // else the default.
    static float TryParseFloat(std::string_view text, float defaultValueToReturn);

    // The object's audio source, or none.
    static engine::AudioSource* audioSource(engine::Object* o);

    // The drawing layer of the object and of all its descendants.
    static void SetLayerRecursively(engine::Object* o, int layer);

    // Kept for callers of the backdrop fades, which the window transition does itself.
    static void FadeInAlpha(engine::Object* backdrop, float time, float alpha) {}
    static void FadeOutAlpha(engine::Object* backdrop, float time, float delay, bool destroy) {}
};
