#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
class Object;
}

// Adult access: what lets a parents' screen show and an action leave the app (a link, a share,
// a review, another app). Only a correct entry at the parental gate or a completed 3.5 s adult
// hold grants it, naming the screen it opens; the access then lasts while that screen, or any
// screen opened above it, is on the screen stack, and ends for good when the screen leaves the
// stack (a placed screen shown again later needs a new grant). Until something grants it,
// nothing is covered. A screen that replaces a covered one (closes it, then opens the next)
// passes the access on: it asks covers() before closing and grants the screen it opens.
class AdultAccess {
  public:
    // Grants access to `screen`, the screen the gate or the hold has just opened through the
    // stack: call it right after opening, while the screen is on the stack. None does nothing.
    static void grant(engine::Object* screen);
    // Grants access to an outside action that the gate starts itself without opening a screen
    // (the story share after a correct entry): it lasts `seconds` of real time from now.
    static void grantAction(double seconds);

    // The lowest stack position (0 = bottom) whose screen holds a grant: that entry and every
    // entry above it are covered. The stack's size when none is.
    static std::size_t coveredFrom();
    // Whether `screen` is on the stack at or above a granted screen.
    static bool covers(const engine::Object* screen);
    // A screen that gives way to the next: one back step closes `closing` (the top screen,
    // whatever the input gate says), then `next` opens by name and inherits the access that
    // covered `closing`. Returns the opened screen; none, and nothing done, when `closing` is
    // no longer the top screen.
    static engine::Object* replaceTop(engine::Object* closing, std::string_view next);
    // Whether an outside action may happen now: a granted screen is on the stack, or an action
    // grant has time left.
    static bool allowsOutsideAction();

  private:
    static void dropGrantsOffTheStack();
    static void followTheStack();
};
