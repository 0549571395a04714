/*
 * Starts a viewer process for a URL and remembers its pid until the process has been collected.
 * Open first collects the viewers that have already exited, then spawns the next; destruction
 * makes one more pass without blocking, and WaitForChildren makes a blocking one. The recording
 * opener starts nothing: it stores the intent and answers from queued outcomes.
 */
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

SystemUrlOpener::SystemUrlOpener(std::string program) : program_(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() {
    Reap(false);
}

bool SystemUrlOpener::Open(const ViewIntent& intent) {
    // Collecting here keeps exited viewers from piling up as zombies without a SIGCHLD handler.
    Reap(false);
    std::string program = program_;
    std::string url = intent.url;
    char* argv[] = {program.data(), url.data(), nullptr};

    // The child starts with default signal handling and no blocked signals, whatever the game
    // set for itself (an ignored SIGPIPE would otherwise be inherited by the browser).
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from /dev/null, so the viewer cannot take input from the game's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so the message is made from rc and not
        // from errno.
        Log::Error("OpenURL: cannot start {} ({})", program_, std::strerror(rc));
        return false;
    }
    std::lock_guard lock(mutex_);
    children_.push_back(pid);
    return true;
}

void SystemUrlOpener::WaitForChildren() {
    Reap(true);
}

void SystemUrlOpener::Reap(bool block) {
    std::lock_guard lock(mutex_);
    auto done = [block](pid_t pid) {
        int status = 0;
        pid_t r;
        do {
            // With WNOHANG a running child gives 0 and stays in the list. An exited one gives its
            // pid, and ECHILD gives -1; both drop the entry.
            r = waitpid(pid, &status, block ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        return r != 0;  // exited, or no longer our child
    };
    children_.erase(std::remove_if(children_.begin(), children_.end(), done), children_.end());
}

bool RecordingUrlOpener::Open(const ViewIntent& intent) {
    Outcome outcome = Outcome::Open;
    {
        std::lock_guard lock(mutex_);
        opened_.push_back(intent);
        // With the script used up, the outcome stays Open. The intent is already recorded, so
        // Opened() also lists calls that fail or throw.
        if (!script_.empty()) {
            outcome = script_.front();
            script_.pop_front();
        }
    }
    if (outcome == Outcome::Throw) {
        throw std::runtime_error("No application can handle " + intent.url);
    }
    return outcome == Outcome::Open;
}

void RecordingUrlOpener::Script(std::vector<Outcome> outcomes) {
    std::lock_guard lock(mutex_);
    // Replaces outcomes still queued from an earlier script; it does not append to them.
    script_.assign(outcomes.begin(), outcomes.end());
}

std::vector<ViewIntent> RecordingUrlOpener::Opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

}  // namespace engine
