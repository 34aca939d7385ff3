#pragma once

namespace engine {
class ComponentRegistry;
}

// The screen-fitting components for templates and stages: ResolutionDetector,
// OrientationDetector, CanvasAutoScalar, iPhoneXSafeArea and the adapters.
void registerDeviceTypes(engine::ComponentRegistry& registry);
