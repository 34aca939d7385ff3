#pragma once

namespace engine {

class ComponentRegistry;

// Registers the UI toolkit's layout and drawing components for templates: Canvas, CanvasGroup,
// CanvasScaler, Image, RawImage, Text, Shadow, Outline, Mask, RectMask2D, LayoutElement,
// HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter.
// Enumerations take their names ("MiddleCenter", "Filled") or their numbers.
void registerUiTypes(ComponentRegistry& registry);

}  // namespace engine
