#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

class Resources;

// A skeleton's animations, read from an XML file:
//   <Skeleton name="Lion">
//     <Animation name="Idle" length="1.2">
//       <Event name="step" time="0.4" int="1" float="0.5" string="left"/>
//       <Key part="Head" time="0.4" pos="0,6" rot="-4" scale="1.1" color="#FFFFFF"
//            sprite="Sprites/Characters/Lion_JawOpen"/>
//     </Animation>
//   </Skeleton>
// Lengths are seconds (more than 0); an event's or key's time lies within its animation. A key
// poses the named part (a child object of the skeleton's object, or a path below it) at its
// time; each of position, rotation (degrees), scale, colour (the part's image or text) and
// sprite (the part's image) is keyed on its own. A sprite is held from its key to the next.
class SkeletonData {
  public:
    struct Event {
        std::string name;
        double time = 0;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };
    struct Key {
        std::string part;
        double time = 0;
        std::optional<Vec2> pos;
        std::optional<float> rot;
        std::optional<float> scale;
        std::optional<Color> color;
        std::optional<std::string> sprite;
    };
    struct Animation {
        std::string name;
        double length = 0;
        std::vector<Event> events;  // by time
        std::vector<Key> keys;      // by time
    };

    // Parses and checks skeleton data; errors name the source and line and are logged.
    static Result<std::shared_ptr<const SkeletonData>> parse(std::string_view xml,
                                                             std::string_view sourceName);
    // Loads skeleton data by resource path, once per path.
    static Result<std::shared_ptr<const SkeletonData>> load(Resources& resources,
                                                            const std::string& path);

    const std::string& name() const { return name_; }
    const std::vector<Animation>& animations() const { return animations_; }
    const Animation* find(std::string_view animation) const;

  private:
    std::string name_;
    std::vector<Animation> animations_;
};

}  // namespace engine
