#pragma once

#include <string>
#include <string_view>
#include <vector>

class ExplicitKeyboardNavigation;

namespace engine {
class Button;
class Component;
class Engine;
class Object;
class ScrollRect;
class Selectable;
}  // namespace engine

// What the rhyme screens share about their rows: a row is named after its rhyme ("obj_7",
// "Rhymes_7"), made from a row template, and its buttons call back with the row.
class RhymeRows {
  public:
    // The number after the first "_" of a row's name; 0 when there is none.
    static int idOf(std::string_view rowName);
    static int idOf(const engine::Object* row);
    // A copy of the row template under `parent`, shown, named `name`, at scale 1 and the
    // anchored position (0, 0).
    static engine::Object* make(engine::Component& owner, const std::string& rowTemplate,
                                engine::Object* parent, const std::string& name);
    // The button of the object at `path` under `root` (the root itself for an empty path).
    static engine::Button* button(engine::Object* root, std::string_view path);
    static void show(engine::Object* root, std::string_view path, bool shown);
    static void setText(engine::Object* root, std::string_view path, const std::string& text);

    // An app-wide preference written; a failed write is logged with the key.
    static void store(engine::Engine& engine, const char* key, const std::string& text);
    static void store(engine::Engine& engine, const char* key, int value);

    // Explicit keyboard neighbours; a none neighbour is the control itself.
    static void wire(engine::Selectable* s, engine::Selectable* up, engine::Selectable* down,
                     engine::Selectable* left, engine::Selectable* right);
    // A one-column list: entry i goes up and left to entry i-1 (`before` for the first), down
    // and right to entry i+1 (`after` for the last); each scrolls the list to row i+1 of n,
    // carries the frame on its row (its parent), and the first is the default entry. The
    // navigator's lists are refilled with the entries.
    static void oneColumn(ExplicitKeyboardNavigation& nav,
                          const std::vector<engine::Selectable*>& entries,
                          engine::Selectable* before, engine::Selectable* after,
                          engine::ScrollRect* scrollView, engine::Object* content);
};
