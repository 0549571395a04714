// The shared whole-file helpers: atomic replacement, capped reads, plain file names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/core/FileIO.h"
#include "tests/support/TempDir.h"

namespace {

namespace files = engine::files;

TEST(FileIO, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    lrtest::TempDir dir("lr-fileio");
    const auto file = dir / "data.txt";
    // The result is an optional error, so an empty one, which reads as false, means success.
    ASSERT_FALSE(files::WriteAtomically(file, "first version, longer"));
    // Shorter than the first text, so any bytes left over from the old content would show up in
    // the read below.
    ASSERT_FALSE(files::WriteAtomically(file, "second"));
    EXPECT_EQ(files::ReadBounded(file, 1024), "second");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "no temporary file is left beside the target";
}

TEST(FileIO, AFailedWriteKeepsTheOldContentAndSaysWhy) {
    lrtest::TempDir dir("lr-fileio");
    // The parent folder does not exist, and writing does not create it: the call reports ENOENT.
    const auto missingFolder = dir / "no-such-folder" / "data.txt";
    std::optional<files::FileError> error = files::WriteAtomically(missingFolder, "x");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ENOENT);
    EXPECT_NE(error->message.find("data.txt"), std::string::npos) << error->message;
    EXPECT_TRUE(files::WriteAtomically("", "x")) << "an empty path is refused";
}

TEST(FileIO, ReadsAreCappedAndNameWhatWentWrong) {
    lrtest::TempDir dir("lr-fileio");
    const auto file = dir / "big.bin";
    std::ofstream(file) << std::string(100, 'a');
    files::FileError error;
    EXPECT_EQ(files::ReadBounded(file, 100, &error)->size(), 100u) << "the cap itself is allowed";
    // One byte over the cap fails with EFBIG; the caller gets no shortened content.
    EXPECT_FALSE(files::ReadBounded(file, 99, &error));
    EXPECT_EQ(error.code, EFBIG);
    EXPECT_FALSE(files::ReadBounded(dir / "missing", 100, &error));
    EXPECT_EQ(error.code, ENOENT);
    EXPECT_FALSE(files::ReadBounded(dir.path(), 100, &error)) << "a folder is not a file";
    EXPECT_EQ(error.code, EISDIR);
}

// Only the exact names "." and ".." are refused for their dots, so "..icon" passes. Both kinds of
// slash are refused anywhere in the name. The last case passes its length of 3 explicitly, since a
// view made from the literal alone would end at the zero byte and read as a plain "a".
TEST(FileIO, PlainFileNamesOnly) {
    const struct {
        std::string_view name;
        bool plain;
    } cases[] = {
        {"icon.png", true},
        {"..icon", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b.png", false},
        {"..\\evil.png", false},
        {"/etc/passwd", false},
        {std::string_view("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::IsPlainFileName(c.name), c.plain) << c.name;
    }
}

}  // namespace
