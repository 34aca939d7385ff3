#pragma once

#include <string>
#include <string_view>

namespace engine {
class Button;
class Component;
class Object;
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
};
