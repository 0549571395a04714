// Log: the process-wide log with levels, a global on/off switch and capture for tests.
// Format strings are checked at compile time, so outside text can only ever be an argument.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Debug, f, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, f, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, f, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, f, std::forward<Args>(args)...);
    }

    /// Writes one finished line; the text is never interpreted as a format.
    static void Line(LogLevel level, std::string_view text);

    /// Whether lines are written at all (the SDK's packaged configuration can turn it off).
    static void Enabled(bool on);
    static bool Enabled();

    /// Lines below this level are dropped (default Info; --verbose lowers it to Debug).
    static void MinLevel(LogLevel level);

    using Listener = std::function<void(const LogEntry&)>;
    /// Adds a listener that sees every written line (used by captures); returns its id.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    /// Mutes the default stderr output (tests keep their output readable).
    static void EchoToStderr(bool on);

private:
    template <typename... Args>
    static void Write(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        if (!Enabled() || level < MinLevelValue()) {
            return;
        }
        Line(level, fmt::format(f, std::forward<Args>(args)...));
    }
    static LogLevel MinLevelValue();
};

/// Records every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    /// Number of captured lines containing the text.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int id_;
};

}  // namespace engine
