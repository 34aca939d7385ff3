#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

// The platform log: two levels, one sink. The app prints lines with the simulated time;
// tests capture them. Never pass a secret or a child's data.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Replaces the sink and returns the previous one (null sink: stderr).
    static Sink setSink(Sink sink);
};

// Captures every log line while it lives; restores the previous sink afterwards.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& text() const { return text_; }
    bool contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
    int errorCount() const { return errors_; }
    void clear() {
        text_.clear();
        errors_ = 0;
    }

  private:
    Log::Sink previous_;
    std::string text_;
    int errors_ = 0;
};

}  // namespace engine
