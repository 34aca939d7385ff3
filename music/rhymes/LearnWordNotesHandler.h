#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

// A note tile of the learn-rhymes strip: the key letter in a ring in the key's colours and the
// lyric word below. A tile to play shows a dark ring, a bright circle, a white letter and the
// word in the dark shade; a played tile a light ring, a white circle, a letter in the bright
// colour and no word. A rest's tile shows nothing.
class LearnWordNotesHandler : public engine::Component {
  public:
    int wordIndex = 0;  // the row's key index, 8 for a rest
    float delay = 0;    // the row's delay in seconds
    engine::Ref<engine::Image> borderObj;
    engine::Ref<engine::Image> centerCircleObj;
    engine::Ref<engine::Text> TxtObj;
    engine::Ref<engine::Text> BottomTxtObj;
    engine::Vec2 selectedVector{1, 1};
    engine::Vec2 smallVector{0.75f, 0.75f};
    bool isFirstTime = true;

    void setWordKeyValue(const std::string& keyValue);
    void setRhymesWord(const std::string& word);
    // Large (current) or small: at once the first time, later as a 0.5 s tween.
    void setWordScale(bool isSelected);
    // The played look, faded over `delay` seconds; the word goes at once.
    void setDisableWord(float delay);

  protected:
    void start() override;

  private:
    bool isRest() const;
};
