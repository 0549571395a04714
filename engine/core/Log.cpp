/*
 * Filters log lines by an on/off switch and a minimum level, then sends each one that passes to
 * stderr through spdlog and to the registered listeners. A single LogState holds the settings, the
 * listener table and the sink, which is made on first use. The settings are atomics so they can be
 * checked without the mutex, while the sink and the table are used only with it held. LogCapture
 * registers itself as a listener and keeps its own copies of the entries under a second mutex.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <map>

namespace engine {
namespace {

// The log's state; the one named instance behind the static facade.
struct LogState {
    std::atomic<bool> enabled{true};
    std::atomic<bool> echo{true};
    std::atomic<LogLevel> minLevel{LogLevel::Info};
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    std::shared_ptr<spdlog::logger> sink;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Line(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (!s.enabled || level < s.minLevel) {
        return;
    }
    // Listeners run with this non-recursive mutex held, so a listener must not log, or add or
    // remove listeners, itself.
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        if (!s.sink) {
            s.sink = spdlog::stderr_color_mt("lanerunner");
            s.sink->set_pattern("%^[%L]%$ %v");
            // spdlog's own default level is info, which would drop Debug lines that minLevel had
            // let through.
            s.sink->set_level(spdlog::level::debug);
        }
        s.sink->log(ToSpd(level), "{}", text);
    }
    if (!s.listeners.empty()) {
        LogEntry entry{level, std::string(text)};
        for (auto& [id, listener] : s.listeners) {
            listener(entry);
        }
    }
}

void Log::Enabled(bool on) {
    State().enabled = on;
}
bool Log::Enabled() {
    return State().enabled;
}
void Log::MinLevel(LogLevel level) {
    State().minLevel = level;
}
LogLevel Log::MinLevelValue() {
    return State().minLevel;
}
void Log::EchoToStderr(bool on) {
    State().echo = on;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

LogCapture::LogCapture() {
    id_ = Log::AddListener([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

LogCapture::~LogCapture() {
    // RemoveListener waits for the log's mutex, so no callback can still be using this object once
    // it returns.
    Log::RemoveListener(id_);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : entries_) {
        if (e.text.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
