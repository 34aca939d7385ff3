#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// The helper programs a desktop service starts and still has to collect. A program is started
// directly by its path, with its arguments as given, never through a shell and never looked up
// on PATH, so no text in them is ever read as a command and no folder a user can write to
// decides which program runs.
class ChildProcesses {
  public:
    // The system folders a helper program named without a folder is looked up in, in order.
    static constexpr const char* kSystemFolders[] = {"/usr/bin", "/bin"};

    // The path to start `program` by: a name with a "/" in it is taken as given; a bare name is
    // the first executable regular file of that name in kSystemFolders. Fails when there is
    // none (nothing is logged here).
    static Result<std::string> locate(std::string_view program);

    // Starts the program at `path` (as locate() gave it) with `argv` (the program's own name
    // first); a program that was not found or cannot start is logged once as
    // "cannot start <program>: <reason>" and returned as that Error.
    Status spawn(const Result<std::string>& path, std::vector<std::string> argv,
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
