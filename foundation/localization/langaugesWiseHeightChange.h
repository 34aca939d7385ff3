#pragma once

#include "engine/core/Component.h"

// Gives a text box a height of its own for the languages whose texts run longer or taller.
// Applied once when the box starts; -1 (or any value not above 0) keeps the authored height.
class langaugesWiseHeightChange : public engine::Component {
  public:
    int HindiHeight = -1;
    int MarthiHeight = -1;
    int GermanHeight = -1;
    int SpanishHeight = -1;
    int FrenchHeight = -1;
    int PortugueseHeight = -1;
    int RussianHeight = -1;

  protected:
    void start() override;
};
