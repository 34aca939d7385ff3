#pragma once

#include <memory>
#include <string>

#include "engine/services/ChildProcesses.h"
#include "engine/services/WebForm.h"

namespace engine {

class AppConfig;

// Sends forms with the desktop's "curl" (or another program given), started directly by its
// absolute path (a bare name is looked up once, in the system folders of ChildProcesses, never
// on PATH; a missing program makes every post a logged failure), never through a shell: the
// address is its one non-option argument and the encoded body goes in through its standard
// input, so a typed text appears in no command line. With an empty
// endpoint (the default setting) nothing is started and every post answers an Error.
//
// advance(seconds): called once per frame; collects sender processes that have ended (so none
// is left as a zombie) and logs a failed one.
class DesktopWebForm : public WebForm {
  public:
    explicit DesktopWebForm(std::string endpoint, std::string program = "curl");
    ~DesktopWebForm() override;

    // The form of the endpoint setting (WebForm::kEndpointSetting).
    static std::shared_ptr<DesktopWebForm> fromConfig(const AppConfig& config);
    // The setting's registered default: empty, so that nothing is sent until it is set.
    static void registerDefaults(AppConfig& config);

    Status postChecked(std::string_view path, const Fields& fields) override;

    void advance(double seconds);
    // Sender processes started and not yet collected.
    std::size_t running() const { return children_.running(); }
    // Blocks until every sender started so far has ended (tests, and tools that exit at once).
    void waitAll() { reap(true); }

  private:
    Status fail(const std::string& message);
    void reap(bool wait);

    std::string endpoint_;
    std::string program_;
    Result<std::string> path_;
    ChildProcesses children_;
};

}  // namespace engine
