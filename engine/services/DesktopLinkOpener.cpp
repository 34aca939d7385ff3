/*
 * Looks up the opener program once, at construction, and keeps even a failed result, which spawn()
 * then reports at each open.
 */
#include "engine/services/DesktopLinkOpener.h"

#include <utility>

namespace engine {

DesktopLinkOpener::DesktopLinkOpener(std::string program)
    : program_(std::move(program)), path_(ChildProcesses::locate(program_)) {}

DesktopLinkOpener::~DesktopLinkOpener() {
    // Doesn't block: an opener still running is left to finish.
    reap(false);
}

void DesktopLinkOpener::advance(double seconds) {
    reap(false);
}

Status DesktopLinkOpener::openChecked(const std::string& url) {
    return children_.spawn(path_, {program_, url});
}

void DesktopLinkOpener::reap(bool wait) {
    children_.reap(wait, program_ + " could not open the link");
}

}  // namespace engine
