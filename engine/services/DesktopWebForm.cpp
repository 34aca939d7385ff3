#include "engine/services/DesktopWebForm.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/AppConfig.h"

namespace engine {

namespace {

// Seconds a sender may take before it gives up on a slow network.
constexpr const char* kMaxSeconds = "30";

}  // namespace

DesktopWebForm::DesktopWebForm(std::string endpoint, std::string program)
    : endpoint_(std::move(endpoint)),
      program_(std::move(program)),
      path_(ChildProcesses::locate(program_)) {
    while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
}

DesktopWebForm::~DesktopWebForm() {
    reap(false);
}

std::shared_ptr<DesktopWebForm> DesktopWebForm::fromConfig(const AppConfig& config) {
    return std::make_shared<DesktopWebForm>(config.get(kEndpointSetting));
}

void DesktopWebForm::registerDefaults(AppConfig& config) {
    config.registerDefault(kEndpointSetting, "");
}

Status DesktopWebForm::fail(const std::string& message) {
    Log::error(message);
    return Error{message};
}

Status DesktopWebForm::postChecked(std::string_view path, const Fields& fields) {
    // The shipped default: the form goes nowhere, and the caller must not report it as sent.
    if (endpoint_.empty()) return Error{"web form not sent: no endpoint is set"};
    // The endpoint's value is never logged: it is a setting that may be private.
    if (Status s = checkEndpoint(endpoint_); !s) return fail(s.error().message);
    if (Status s = checkPath(path); !s) return fail(s.error().message);
    const std::string body = encode(fields);
    if (body.size() > kMaxBodyBytes) return fail("web form not sent: the form is too big");

    int channel[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
        return fail(std::string("web form not sent: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> argv{
        program_,  "--silent", "--fail",        "--max-time", kMaxSeconds,
        "--proto", "=https",   "--data-binary", "@-",         endpoint_ + std::string(path)};
    const Status started = children_.spawn(path_, std::move(argv), &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    if (!started) {
        close(channel[0]);
        return started;
    }

    // MSG_NOSIGNAL: a sender that quits early must not take the app down with SIGPIPE.
    std::size_t sent = 0;
    while (sent < body.size()) {
        const ssize_t n = send(channel[0], body.data() + sent, body.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    close(channel[0]);
    if (sent < body.size()) return fail("web form not sent: the sender stopped reading");
    return {};
}

void DesktopWebForm::advance(double seconds) {
    reap(false);
}

void DesktopWebForm::reap(bool wait) {
    children_.reap(wait, "the web form could not be sent");
}

}  // namespace engine
