#pragma once

#include <string>

#include "engine/services/ChildProcesses.h"
#include "engine/services/LinkOpener.h"

namespace engine {

// Opens links with the desktop's opener program ("xdg-open" unless told another), started
// directly by its absolute path (a bare name is looked up once, in the system folders of
// ChildProcesses, never on PATH) with the link as its one argument, never through a shell. A
// program that is not there makes every open a logged failure.
//
// advance(seconds): the engine calls this once per frame with the frame's unscaled delta; it
// collects opener processes that have ended (so none is left as a zombie) and logs a failed
// one.
class DesktopLinkOpener : public LinkOpener {
  public:
    explicit DesktopLinkOpener(std::string program = "xdg-open");
    ~DesktopLinkOpener() override;

    void advance(double seconds);
    // Opener processes started and not yet collected.
    std::size_t running() const { return children_.running(); }
    // Blocks until every opener started so far has ended (tests, and tools that exit at once).
    void waitAll() { reap(true); }

  protected:
    Status openChecked(const std::string& url) override;

  private:
    void reap(bool wait);

    std::string program_;
    Result<std::string> path_;
    ChildProcesses children_;
};

}  // namespace engine
