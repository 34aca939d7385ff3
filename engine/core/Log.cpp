/*
 * Routes log lines to one replaceable sink, or to stderr while none is set. LogCapture installs
 * its own sink on construction and puts the earlier one back on destruction, so nested captures
 * must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
}  // namespace

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
}

Log::Sink Log::setSink(Sink s) {
    Sink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = Log::setSink([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            ++errors_;
            text_ += "error: ";
        }
        text_.append(line);
        text_ += '\n';
    });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

}  // namespace engine
