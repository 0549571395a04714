// A writer process killed with SIGKILL at random moments never leaves a corrupt store, every key
// holds one generation (no torn save), and every save that returned at least 100 ms before the
// kill is on disk (saves are committed by a background writer, so the newest may not be).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PrefStore.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace engine {
namespace {

using lrtest::TempDir;

struct Writer {
    pid_t pid = -1;
    int out = -1;  // the writer's stdout
};

Writer StartWriter(const std::filesystem::path& file) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = LR_PREFS_WRITER;
    std::string path = file.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    Writer w;
    if (posix_spawn(&w.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
        w.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    w.out = fds[0];
    return w;
}

struct Report {
    int generation;
    long long returnedNs;  // CLOCK_MONOTONIC time its Save() returned at
};

// Reads the writer's reports: `wanted` more of them, or all up to the end when `wanted` < 0.
void ReadReports(int fd, int wanted, std::vector<Report>& reports, std::string& pending) {
    int got = 0;
    char buffer[4096];
    while (wanted < 0 || got < wanted) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            const std::size_t space = line.find(' ');
            reports.push_back(
                {std::stoi(line.substr(0, space)), std::stoll(line.substr(space + 1))});
            pending.erase(0, end + 1);
            ++got;
        }
    }
}

long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

std::string Payload(int generation) {
    return std::string(6000, static_cast<char>('a' + generation % 26)) + std::to_string(generation);
}

TEST(PrefStoreKill, TwoHundredKillsLeaveNoCorruptStoreNoTornSaveAndLoseNoSaveOlderThan100Ms) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    std::mt19937 random(20240611u);
    int known = 0;         // the generation found at the last check
    int windowChecks = 0;  // rounds in which some save had returned 100 ms before the kill
    LogCapture capture;
    for (int round = 0; round < 200; ++round) {
        Writer writer = StartWriter(file);
        ASSERT_GT(writer.pid, 0);
        // Sometimes kill at once (during opening or recovery), otherwise after a few saves and
        // a random part of the next one; every fourth round a while later, so that the oldest
        // saves are far enough behind the kill to be due on disk.
        const int saves = static_cast<int>(random() % 4);
        std::vector<Report> reports;
        std::string pending;
        ReadReports(writer.out, round % 4 == 3 ? 1 : saves, reports, pending);
        if (round % 4 == 3) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 150));
        } else if (saves > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        }
        const long long killedAt = MonotonicNs();
        kill(writer.pid, SIGKILL);
        int status = 0;
        waitpid(writer.pid, &status, 0);
        ReadReports(writer.out, -1, reports, pending);
        close(writer.out);
        ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0)
            << "writer failed with " << WEXITSTATUS(status) << " in round " << round;
        const int reported = reports.empty() ? known : reports.back().generation;
        int due = known;  // the newest generation whose save returned 100 ms before the kill
        for (const Report& r : reports) {
            if (r.returnedNs <= killedAt - 100'000'000LL) {
                due = r.generation;
            }
        }
        windowChecks += due > known ? 1 : 0;

        PrefStore store;
        ASSERT_TRUE(store.Open(file)) << "round " << round;
        const int generation = store.GetInt("generation");
        // A save is taken whole when Save() is called, so one reported or the next at most.
        ASSERT_LE(generation, reported + 1) << "round " << round;
        ASSERT_GE(generation, due) << "round " << round << ": found " << generation << ", but "
                                   << due << " was saved 100 ms before the kill";
        if (generation > 0) {
            for (int k = 0; k < 5; ++k) {
                ASSERT_EQ(store.GetInt("int" + std::to_string(k)), generation * 10 + k);
            }
            ASSERT_EQ(store.GetFloat("float"), static_cast<float>(generation) * 0.5f);
            ASSERT_EQ(store.GetString("text"), Payload(generation));
            ASSERT_EQ(store.HasKey("sometimes"), generation % 3 != 0);
        }
        known = generation;
    }
    EXPECT_GT(known, 100);
    EXPECT_GE(windowChecks, 40);
    EXPECT_FALSE(capture.Contains("moved aside"));
    EXPECT_FALSE(capture.Contains("cannot"));
}

}  // namespace
}  // namespace engine
