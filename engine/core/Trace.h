#pragma once

#include <string>
#include <string_view>

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"

namespace engine {

// What a child would see or hear that the log does not name: a sound started, an effect shown,
// a vibration, a video started and every action that leaves the app (a link, a share, a
// review, another app launched), one line each. The app prints the lines with --trace; checks
// of a run may join as well. A new engine drops every listener.
//
// Each trace point tests on() before it builds its line, so with no listener a point costs one
// test. A line never carries an address, a share text, a package id, a child's name or a
// setting's value; control characters in names are escaped, so one line stays one line.
class Trace {
  public:
    static bool on() { return lines_->count() > 0; }
    static void write(std::string_view line);

    // Joined with an owner key; leave with leaveAll(owner) or by the id.
    static Event<const std::string&>& lines() { return lines_.get(); }

    // "outside: KIND", or "outside: KIND: PURPOSE" when the caller named one.
    static void outside(std::string_view kind, std::string_view purpose);

  private:
    static inline ClassWide<Event<const std::string&>> lines_;
};

}  // namespace engine
