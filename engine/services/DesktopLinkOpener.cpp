#include "engine/services/DesktopLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

DesktopLinkOpener::DesktopLinkOpener(std::string program) : program_(std::move(program)) {}

DesktopLinkOpener::~DesktopLinkOpener() {
    reap(false);
}

void DesktopLinkOpener::advance(double seconds) {
    reap(false);
}

Status DesktopLinkOpener::openChecked(const std::string& url) {
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        std::string message = "cannot start " + program_ + ": " + std::strerror(rc);
        Log::error(message);
        return Error{message};
    }
    children_.push_back(pid);
    return {};
}

void DesktopLinkOpener::reap(bool wait) {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        const pid_t done = waitpid(*it, &status, wait ? 0 : WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == *it && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            Log::error(program_ + " could not open the link");
        }
        it = children_.erase(it);  // ended, or no longer ours to wait for
    }
}

}  // namespace engine
