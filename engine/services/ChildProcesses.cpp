/*
 * Starts helper programs and collects them when they end. The result of locate() goes into spawn()
 * as it is, found or not, so a failed lookup is reported at the start attempt. Each started pid
 * stays in children_ until reap() removes it, so the owner has to keep calling reap().
 */
#include "engine/services/ChildProcesses.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

Result<std::string> ChildProcesses::locate(std::string_view program) {
    if (program.empty()) return Error{"no program named"};
    // Nothing is checked here; a wrong path shows up only when it is started.
    if (program.find('/') != std::string_view::npos) return std::string(program);
    for (const char* folder : kSystemFolders) {
        std::string path = std::string(folder) + "/" + std::string(program);
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(path.c_str(), X_OK) == 0)
            return path;
    }
    std::string folders;
    for (const char* folder : kSystemFolders)
        folders += (folders.empty() ? "" : " or ") + std::string(folder);
    return Error{"not found in " + folders};
}

Status ChildProcesses::spawn(const Result<std::string>& path, std::vector<std::string> argv,
                             const posix_spawn_file_actions_t* actions) {
    if (!path) {
        std::string message = "cannot start " + argv.at(0) + ": " + path.error().message;
        Log::error(message);
        return Error{std::move(message)};
    }
    // The pointers refer to argv's own strings, which live until this call returns. The list must
    // end in a null.
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn, not posix_spawnp: the path is used as it is, PATH plays no part.
    const int rc = posix_spawn(&pid, path->c_str(), actions, nullptr, args.data(), environ);
    // posix_spawn returns the error number itself, so errno isn't read.
    if (rc != 0) {
        std::string message = "cannot start " + argv.at(0) + ": " + std::strerror(rc);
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
        // Zero comes only from WNOHANG and means the child is still running.
        if (done == 0) {
            ++it;
            continue;
        }
        // A child killed by a signal counts as failed too. If waitpid fails there is no status to
        // judge, so the pid is dropped without a log.
        if (done == *it && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) Log::error(failure);
        it = children_.erase(it);  // ended, or no longer ours to wait for
    }
}

}  // namespace engine
