#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// A status icon of the toy phone's top panel whose bars (the icon's children, counted from 0)
// go out now and then and come back, over and over, for as long as the phone lives: some time
// after start a random number of bars in [1, bars) goes, from bar 0 up, one every `hideStep`
// seconds; `restoreWait` seconds after the last, the bars from `restoreFrom` down to 0 come
// back one every `restoreStep` seconds (only those that exist); the next cycle starts 15 to
// 20 s later. The signal and the battery differ only in their numbers and step names.
class PhoneStatusBar : public engine::Component {
  public:
    int randBarCount = 0;  // the bars hidden in the current cycle

  protected:
    struct Cycle {
        const char* delayedStart;  // the delayed call that starts a cycle
        const char* hideSequence;
        const char* restoreSequence;
        double firstStart;
        double hideStep;
        double restoreWait;
        double restoreStep;
        int restoreFrom;
    };
    explicit PhoneStatusBar(Cycle cycle) : cycle_(cycle) {}

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Co hideBars();
    engine::Co restoreBars();
    Cycle cycle_;
};
