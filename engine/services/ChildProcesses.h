#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// The helper programs a desktop service starts and still has to collect. A program is started
// directly, found on PATH, with its arguments as given, never through a shell, so no text in
// them is ever read as a command.
class ChildProcesses {
  public:
    // Starts argv[0] with `argv` (the program's own name first); a program that cannot start is
    // logged once as "cannot start <program>: <reason>" and returned as that Error.
    Status spawn(std::vector<std::string> argv,
                 const posix_spawn_file_actions_t* actions = nullptr);
    // Collects the children that have ended (so none is left as a zombie), logging `failure` for
    // each that did not exit with 0. With `wait`, blocks until every child has ended.
    void reap(bool wait, const std::string& failure);
    // Children started and not yet collected.
    std::size_t running() const { return children_.size(); }

  private:
    std::vector<pid_t> children_;
};

}  // namespace engine
