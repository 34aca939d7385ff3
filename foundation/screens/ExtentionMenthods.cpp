#include "foundation/screens/ExtentionMenthods.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/RectLayout.h"
#include "foundation/screens/StackManager.h"
#include "foundation/screens/WindowTransition.h"

namespace {

// The white space the platform's number parsing skips around a number.
bool isNumberSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isNumberSpace(s.back())) s.remove_suffix(1);
    return s;
}

void resetRect(engine::Object* o, float z) {
    if (!o) return;
    engine::Transform& t = o->transform();
    t.localScale = {1, 1, 1};
    if (t.isRect) {
        t.sizeDelta = {0, 0};  // a plain object's size delta is its size, not an offset
        engine::setLocalPosition(o, {0, 0, z});
    } else {
        t.localPosition = {0, 0, z};
    }
}

}  // namespace

bool ExtentionMenthods::OnWindowSpawned(engine::Object* window) {
    if (!window) return false;
    auto* transition = window->getComponent<WindowTransition>();
    if (!transition) return false;
    transition->OnWindowSpawn();
    return true;
}

bool ExtentionMenthods::OnWindowDepawned(engine::Object* window) {
    if (!window || window->isDestroyed()) return false;
    auto* transition = window->getComponent<WindowTransition>();
    if (!transition) return false;
    // Only its own entry comes off the stack: a window closing under another must not take
    // the screen above it along. Taken off first, because the transition may destroy it.
    if (StackManager* stack = StackManager::cached(); stack && stack->PeekScreen() == window)
        stack->PopScreeen();
    transition->OnWindowDespawn();
    return true;
}

void ExtentionMenthods::ResetRectTransform(engine::Object* o) {
    resetRect(o, 0);
}

void ExtentionMenthods::ResetRectTransformFB(engine::Object* o) {
    resetRect(o, -700);
}

int ExtentionMenthods::TryParseInt(std::string_view text, int defaultValueToReturn) {
    std::string_view s = trimmed(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return defaultValueToReturn;
    // Digits only (from_chars alone would take a second sign); magnitude in 64 bits so that
    // the most negative int still fits before the sign is applied.
    long long magnitude = 0;
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (err != std::errc() || end != s.data() + s.size() || s.front() == '-')
        return defaultValueToReturn;
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return defaultValueToReturn;
    return static_cast<int>(value);
}

float ExtentionMenthods::TryParseFloat(std::string_view text, float defaultValueToReturn) {
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return defaultValueToReturn;
    }
    if (s.empty()) return defaultValueToReturn;
    float value = 0;
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (err != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return defaultValueToReturn;
    return value;
}

engine::AudioSource* ExtentionMenthods::audioSource(engine::Object* o) {
    return o ? o->getComponent<engine::AudioSource>() : nullptr;
}

void ExtentionMenthods::SetLayerRecursively(engine::Object* o, int layer) {
    if (!o) return;
    o->setLayer(layer);
    for (engine::Object* child : o->children()) SetLayerRecursively(child, layer);
}
