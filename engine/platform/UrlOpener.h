// UrlOpener: what starts the viewer of a URL. The system opener runs xdg-open with an argument
// vector; the recording opener stands in for it in tests so that no browser is ever started.
#pragma once

#include <sys/types.h>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// One request to view a URL. `handler` names the one application that must take it (the
/// store application for a store page); empty means any viewer.
struct ViewIntent {
    std::string url;
    std::string handler;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Starts the viewer. False when nothing could take the intent; may also throw.
    virtual bool Open(const ViewIntent& intent) = 0;
};

/// Starts `program url` (default xdg-open, found on PATH) without a shell. The desktop has no
/// store application, so a handler restriction is met by the browser showing the store's page.
class SystemUrlOpener : public UrlOpener {
public:
    explicit SystemUrlOpener(std::string program = "xdg-open");
    ~SystemUrlOpener() override;
    bool Open(const ViewIntent& intent) override;
    /// Waits for every started opener to exit (tests; the game never needs to wait).
    void WaitForChildren();

private:
    void Reap(bool block);

    std::string program_;
    std::mutex mutex_;
    std::vector<pid_t> children_;
};

/// Records every intent and answers from a script of outcomes (then succeeds).
class RecordingUrlOpener : public UrlOpener {
public:
    enum class Outcome { Open, Fail, Throw };

    bool Open(const ViewIntent& intent) override;
    /// Outcomes for the next calls, in order.
    void Script(std::vector<Outcome> outcomes);
    std::vector<ViewIntent> Opened() const;

private:
    mutable std::mutex mutex_;
    std::vector<ViewIntent> opened_;
    std::deque<Outcome> script_;
};

}  // namespace engine
