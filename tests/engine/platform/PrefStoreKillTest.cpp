// A writer process killed with SIGKILL at random moments never leaves a corrupt store, and
// every key holds the last saved generation or the one before.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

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

// Reads the writer's reports: `wanted` of them, or all up to the end when `wanted` < 0. Returns the
// last generation reported, or `last` if none.
int ReadReports(int fd, int wanted, int last, std::string& pending) {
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
            last = std::stoi(pending.substr(0, end));
            pending.erase(0, end + 1);
            ++got;
        }
    }
    return last;
}

std::string Payload(int generation) {
    return std::string(6000, static_cast<char>('a' + generation % 26)) + std::to_string(generation);
}

TEST(PrefStoreKill, TwoHundredKillsLeaveNoCorruptStoreAndNoTornSave) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    std::mt19937 random(20240611u);
    int known = 0;  // the generation found at the last check
    LogCapture capture;
    for (int round = 0; round < 200; ++round) {
        Writer writer = StartWriter(file);
        ASSERT_GT(writer.pid, 0);
        // Sometimes kill at once (during opening or recovery), otherwise after a few saves and
        // a random part of the next one.
        const int saves = static_cast<int>(random() % 4);
        std::string pending;
        int reported = ReadReports(writer.out, saves, known, pending);
        if (saves > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        }
        kill(writer.pid, SIGKILL);
        int status = 0;
        waitpid(writer.pid, &status, 0);
        reported = ReadReports(writer.out, -1, reported, pending);
        close(writer.out);
        ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0)
            << "writer failed with " << WEXITSTATUS(status) << " in round " << round;

        PrefStore store;
        ASSERT_TRUE(store.Open(file)) << "round " << round;
        const int generation = store.GetInt("generation");
        ASSERT_TRUE(generation == reported || generation == reported + 1)
            << "round " << round << ": found " << generation << ", last reported " << reported;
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
    EXPECT_FALSE(capture.Contains("moved aside"));
    EXPECT_FALSE(capture.Contains("cannot"));
}

}  // namespace
}  // namespace engine
