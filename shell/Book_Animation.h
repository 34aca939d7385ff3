#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class Canvas;
class CanvasGroup;
class Object;
}  // namespace engine

// The book that closes over the screen while a play mode is entered or left, and opens again
// once the work under it is done. It lives on its own canvas above every screen; from the
// close until 0.9 s after the following open its touch blocker catches every touch.
//
// Timeline, seconds after the close (entering / entering "PhoneMode" / entering "VideoMode" /
// leaving / leaving "PhoneMode"):
//   orientation locked            –    1.0 portrait   –    –    1.0 landscape
//   mode content, game music      1.2  1.7            1.2  –    –
//   book opens, particles cleared 1.4  1.9            2.1  1.5  2.0   (game-start only entering)
//   input gate closed for 0.5 s   –    –              –    1.9  2.4
//   book removed                  2.3  2.8            3.0  2.4  2.9
class Book_Animation : public engine::Component {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // Triggers "close" and "open"; a built-in controller is used when the stage names none.
    engine::Ref<engine::Animator> balloonAnimator;
    Clip clip_close;
    Clip clip_Open;
    // This transition enters a play mode (false: it leaves one or switches an instrument).
    bool isStartGamePlay = false;

    // The book's drawing layer, its touch blocker and the pages that fade in and out; taken
    // from the object and its children "TouchBlocker" and "Pages" when the stage sets none.
    engine::Ref<engine::Canvas> bookCanvas;
    engine::Ref<engine::Object> touchBlocker;
    engine::Ref<engine::CanvasGroup> pages;
    // Taken from the object (one is added) when not set.
    engine::Ref<engine::AudioSource> audioSource;

    // Closes the book over the screen; with `openAutimatically` the sequence "OpenBook"
    // follows. A pending "HideBook" is stopped, so that a book closing again is never taken
    // away under the child's finger.
    void CloseBook(bool openAutimatically, bool isGamePlayOpen);
    // The work under the closed book, then the opening.
    engine::Co OpenBook();
    // Removes the book 0.9 s after it opened.
    engine::Co HideBook();

    // True from the close until the book is removed again.
    bool isShown() const;
    // The toy phone turned the screen to portrait and it has not been turned back yet.
    bool isPortraitLocked() const { return portraitLocked_; }

    // The controller used when the stage gives the animator none: "Hidden", "Close" (1 s, then
    // "Closed"), "Open" (0.9 s, then "Hidden").
    static const char* const kDefaultController;

  protected:
    void awake() override;

  private:
    void showBook(bool shown);
    bool soundOn() const;
    void playOnce(const Clip& clip);
    void setTrigger(const char* trigger);
    void fadePages(float alpha);
    // Entering: the mode content is created and its music begins under the book.
    engine::Co enterMode();
    // Leaving: the landscape lock when the toy phone had turned the screen.
    engine::Co leaveMode();
    void openPages();

    bool portraitLocked_ = false;
};
