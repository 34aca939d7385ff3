#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Result.h"

namespace pugi {
class xml_node;
class xml_document;
}  // namespace pugi

namespace engine {

class Engine;

// Object templates ("Prefabs/…") and stages ("Stages/…") are XML files addressed by resource
// path without extension:
//   <Object name="Popup" anchorMin="0,0" anchorMax="1,1" size="0,0">
//     <Image sprite="Sprites/Panel" color="#FFFFFF"/>      (a component: a registered type)
//     <Object name="Btn_Yes" pos="120,-80" size="200,90" active="false"> … </Object>
//     <Instance template="Prefabs/Other" name="Child"/>     (another template, nested)
//   </Object>
// A stage file's root is <Stage> with the root objects inside. Unknown types, unknown fields
// and unresolved references fail the load with the file and line.
class Templates {
  public:
    using TextLoader = std::function<Result<std::string>(std::string_view path)>;

    Templates(Engine& engine, ComponentRegistry& registry) : engine_(engine), registry_(registry) {}
    ~Templates();
    void setTextLoader(TextLoader loader) {
        loader_ = std::move(loader);
        cache_.clear();
    }

    // A clone of the template under `parent` (or as a root), named "<name>(Clone)", its
    // creation steps run before this returns when it is active. Errors are logged.
    Result<Object*> instantiate(std::string_view path, Object* parent = nullptr);
    // Replaces the stage's objects with those of a stage file.
    Status loadStage(std::string_view path);
    // Raised with the stage's path once it has been built and the old stage is gone, before
    // the new stage's creation steps run.
    Event<const std::string&> onStageLoaded;
    // Builds the file in a detached subtree and discards it: what a loading test needs.
    Status check(std::string_view path);
    bool exists(std::string_view path);

  private:
    struct Parsed;
    Result<std::shared_ptr<Parsed>> parsed(std::string_view path);
    Status build(const Parsed& file, const pugi::xml_node& node, Object* object,
                 ReferenceResolver& refs, int depth);
    Status applyObjectAttributes(const Parsed& file, const pugi::xml_node& node, Object* object);
    Status addComponentElement(const Parsed& file, const pugi::xml_node& node, Object* object,
                               ReferenceResolver& refs);
    Result<Object*> buildDetached(const Parsed& file, const pugi::xml_node& node,
                                  ReferenceResolver& refs, int depth);
    std::string where(const Parsed& file, const pugi::xml_node& node) const;

    Engine& engine_;
    ComponentRegistry& registry_;
    TextLoader loader_;
    std::unordered_map<std::string, std::shared_ptr<Parsed>> cache_;
};

}  // namespace engine
