#pragma once

namespace engine {

class Engine;
class Object;

// Runs the layout of layout groups and size fitters: once a frame after late update (so that
// what the frame's code changed is laid out before drawing), and on demand.
class LayoutRebuilder {
  public:
    // Adds the frame hook once per engine; layout components call it when shown.
    static void install(Engine& engine);
    // Lays out the subtree now: horizontal sizes and positions top-down, then vertical ones
    // (heights may depend on the widths just set, as wrapped text does).
    static void forceRebuild(Object* root);
    // Every active root of the stage.
    static void rebuildAll(Engine& engine);
};

}  // namespace engine
