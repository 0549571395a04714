// The event queue killed with SIGKILL at random moments, and at the one moment that once lost
// events (between removing a sent file and its cursor): nothing appended and not acknowledged is
// ever lost, and no temporary file outlives the next start.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CloudTestSupport.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "services/cloud/EventQueue.h"

namespace cloud {
namespace {

constexpr std::uint64_t kRotateBytes = 600;

std::string Event(const std::string& id) {
    return nlohmann::json{{"id", id}, {"name", "Event_" + id}}.dump();
}

std::string IdOf(const std::string& line) {
    return nlohmann::json::parse(line).value("id", "");
}

// Sends everything the queue holds, as the collector would, and returns the ids sent.
std::vector<std::string> DrainAll(EventQueue& queue) {
    std::vector<std::string> ids;
    while (std::optional<EventQueue::Batch> batch = queue.Next(4, 4096)) {
        for (const std::string& line : batch->lines) {
            ids.push_back(IdOf(line));
        }
        queue.Acknowledge(*batch);
    }
    return ids;
}

int LeftOverTemporaries(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        n += entry.path().filename().string().find(".tmp-") != std::string::npos;
    }
    return n;
}

// The child: appends in runs of 25 (each run rotates the file) and sends everything after each
// run. It reports "A id" once an append returned, "B ids" before acknowledging a batch and "K"
// once the acknowledgement returned.
[[noreturn]] void RunChild(const std::filesystem::path& dir, int round, int out) {
    engine::Log::EchoToStderr(false);
    EventQueue queue(dir, kRotateBytes, true);
    queue.Open();
    auto report = [out](const std::string& text) {
        const std::string line = text + "\n";
        (void)!::write(out, line.data(), line.size());
    };
    for (int i = 0;; ++i) {
        const std::string id = std::to_string(round) + "-" + std::to_string(i);
        if (queue.Append(Event(id))) {
            report("A " + id);
        }
        if (i % 25 != 24) {
            continue;
        }
        while (std::optional<EventQueue::Batch> batch = queue.Next(4, 4096)) {
            std::string ids = "B";
            for (const std::string& line : batch->lines) {
                ids += " " + IdOf(line);
            }
            report(ids);
            queue.Acknowledge(*batch);
            report("K");
        }
    }
}

struct Reports {
    std::set<std::string> appended;
    std::set<std::string> acknowledged;
    std::set<std::string> inFlight;  ///< the batch whose acknowledgement may or may not have landed
};

Reports ReadReports(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    Reports r;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (in.eof() && !text.ends_with('\n')) {
            break;  // a report torn by the kill
        }
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "A") {
            std::string id;
            words >> id;
            r.appended.insert(id);
        } else if (kind == "B") {
            r.inFlight.clear();
            for (std::string id; words >> id;) {
                r.inFlight.insert(id);
            }
        } else if (kind == "K") {
            r.acknowledged.insert(r.inFlight.begin(), r.inFlight.end());
            r.inFlight.clear();
        }
    }
    return r;
}

TEST(EventQueueKill, RandomKillsLoseNothingAndLeaveNoTemporaryFiles) {
    cloudtest::ScratchDir dir;
    engine::LogCapture log;
    std::mt19937 random(20261224u);
    int kills = 0;
    int cleaned = 0;
    for (int round = 0; round < 150; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunChild(dir.path(), round, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        kills += WIFSIGNALED(status);
        const Reports r = ReadReports(fds[0]);
        ::close(fds[0]);

        cleaned += LeftOverTemporaries(dir.path());
        EventQueue queue(dir.path(), kRotateBytes, true);
        ASSERT_TRUE(queue.Open());
        ASSERT_EQ(LeftOverTemporaries(dir.path()), 0) << "round " << round;
        const std::vector<std::string> sent = DrainAll(queue);
        const std::set<std::string> found(sent.begin(), sent.end());
        for (const std::string& id : r.appended) {
            ASSERT_TRUE(found.count(id) || r.acknowledged.count(id) || r.inFlight.count(id))
                << "event " << id << " was lost in round " << round;
        }
    }
    EXPECT_EQ(kills, 150);
    EXPECT_FALSE(log.Contains("dropping"));
    RecordProperty("temporaryFilesCleaned", cleaned);
}

// The state a kill between the two removals of a sent rotated file left behind: its cursor, with
// no file. The next rotated file must be sent whole, not from that stale offset.
TEST(EventQueueKill, ACursorLeftByAKillNeverAppliesToTheNextRotatedFile) {
    cloudtest::ScratchDir dir;
    engine::LogCapture log;
    const std::filesystem::path cursor = dir.path() / "events.1.sent";
    std::set<std::string> unsent;
    {
        EventQueue queue(dir.path(), kRotateBytes, true);
        ASSERT_TRUE(queue.Open());
        for (int i = 0; i < 25; ++i) {
            ASSERT_TRUE(queue.Append(Event("old-" + std::to_string(i))));
        }
        // Send the rotated file; keep its last cursor as the kill would have left it.
        std::string kept;
        while (std::optional<EventQueue::Batch> batch = queue.Next(4, 4096)) {
            if (!batch->rotated) {
                for (const std::string& line : batch->lines) {
                    unsent.insert(IdOf(line));
                }
                break;
            }
            if (std::filesystem::exists(cursor)) {
                kept = engine::files::ReadBounded(cursor, 64).value_or("");
            }
            queue.Acknowledge(*batch);
        }
        ASSERT_FALSE(kept.empty());
        ASSERT_FALSE(std::filesystem::exists(dir.path() / "events.1.jsonl"));
        ASSERT_FALSE(engine::files::WriteAtomically(cursor, kept));
    }
    {
        EventQueue queue(dir.path(), kRotateBytes, true);
        ASSERT_TRUE(queue.Open());
        for (int i = 0; i < 10; ++i) {
            const std::string id = "new-" + std::to_string(i);
            ASSERT_TRUE(queue.Append(Event(id)));
            unsent.insert(id);
        }
        ASSERT_TRUE(std::filesystem::exists(queue.rotatedPath()));
        // Killed again before sending anything.
    }
    EventQueue restarted(dir.path(), kRotateBytes, true);
    ASSERT_TRUE(restarted.Open());
    const std::vector<std::string> sent = DrainAll(restarted);
    const std::set<std::string> found(sent.begin(), sent.end());
    for (const std::string& id : unsent) {
        EXPECT_TRUE(found.count(id)) << id << " was never sent";
    }
    EXPECT_FALSE(log.Contains("dropping"));
}

}  // namespace
}  // namespace cloud
