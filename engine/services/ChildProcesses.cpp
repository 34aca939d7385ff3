#include "engine/services/ChildProcesses.h"

#include <sys/wait.h>

#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

Status ChildProcesses::spawn(std::vector<std::string> argv,
                             const posix_spawn_file_actions_t* actions) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], actions, nullptr, args.data(), environ);
    if (rc != 0) {
        std::string message = "cannot start " + argv[0] + ": " + std::strerror(rc);
        Log::error(message);
        return Error{std::move(message)};
    }
    children_.push_back(pid);
    return {};
}

void ChildProcesses::reap(bool wait, const std::string& failure) {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        const pid_t done = waitpid(*it, &status, wait ? 0 : WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == *it && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) Log::error(failure);
        it = children_.erase(it);  // ended, or no longer ours to wait for
    }
}

}  // namespace engine
