/*
 * Checks the key-value store in memory, across reopening of its SQLite file, and when the file is
 * locked, damaged or not a store at all. Set and Delete calls change memory, Save hands the
 * changes to a background writer, and Flush waits for the commit and reports whether it worked.
 * Tests therefore close the store or flush it before they read the file through a second
 * PrefStore. LogCapture is used where a failure has to show up in the log as well. The last test
 * goes through PlayerPrefs, whose single store is shared by the whole process.
 */
#include "engine/platform/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using lrtest::TempDir;

// Looks only at the top level of `dir`, since a file moved aside stays next to the store, with
// ".corrupt-" in its new name.
int CountAside(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        n += entry.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
    }
    return n;
}

TEST(PrefStore, EachKeyKeepsItsTypeAndOtherTypesReadAsTheDefault) {
    PrefStore store;
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");
    EXPECT_EQ(store.GetInt("i"), 7);
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    EXPECT_EQ(store.GetString("s"), "text");
    // Reads do not convert between types: a key held as a float gives the caller's default to
    // GetInt, and the other way round.
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("absent", 9), 9);
    // One key space: a new type replaces the old value.
    store.SetString("i", "now text");
    EXPECT_EQ(store.GetInt("i", 0), 0);
    EXPECT_TRUE(store.HasKey("i"));
    store.DeleteKey("i");
    EXPECT_FALSE(store.HasKey("i"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("f"));
    EXPECT_FALSE(store.HasKey("s"));
}

TEST(PrefStore, OnlySavedChangesReachTheFile) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    {
        PrefStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("coins", 100);
        store.SetFloat("volume", 0.25f);
        // SQLite turns a NaN bound as a double into NULL, so this value would not survive a plain
        // REAL column.
        store.SetFloat("nan", std::nanf(""));
        // The explicit length 3 keeps the embedded zero byte; built from the literal alone, the
        // string would end after "a".
        store.SetString("name", std::string("a\0b", 3));
        store.SetString("gone", "x");
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
        store.DeleteKey("gone");
        store.SetInt("coins", 250);
        ASSERT_TRUE(store.Save());
        // A change after the last save: the destructor saves it, as a clean exit does.
        store.SetInt("late", 1);
    }
    {
        PrefStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("coins"), 250);
        EXPECT_EQ(store.GetFloat("volume"), 0.25f);
        EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
        EXPECT_EQ(store.GetString("name"), std::string("a\0b", 3));
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_EQ(store.GetInt("late"), 1);
        // The clear and the new key go into one save, so the clear has to be applied first or
        // "fresh" would be lost with the old keys.
        store.DeleteAll();
        store.SetInt("fresh", 2);
        ASSERT_TRUE(store.Save());
    }
    PrefStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("fresh"), 2);
}

TEST(PrefStore, ChangesMadeBeforeOpenAreKeptOverTheFile) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    {
        PrefStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
    }
    PrefStore store;
    store.SetInt("a", 10);
    store.DeleteKey("b");  // not known yet: nothing to delete
    // With no file open Save succeeds but writes nothing, so the change to "a" still counts as
    // unsaved after Open merges in the file's values.
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("a"), 10);
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_EQ(store.GetInt("c"), 3);
    EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST(PrefStore, SavesInABurstAreCommittedInOrderMergedAndAllOnDiskAfterClose) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    std::uint64_t commits = 0;
    {
        PrefStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("before", 1);
        for (int i = 0; i < 1000; ++i) {
            store.SetInt("n", i);
            store.SetString("s", std::to_string(i));
            // Mixes sets, deletes and one clear so that a merge in the wrong order shows. The last
            // round, i = 999, is odd and sets "odd" to 999; "after" is set only at i = 500, just
            // behind the DeleteAll, and has to outlive it.
            if (i % 2 == 0) {
                store.DeleteKey("odd");
            } else {
                store.SetInt("odd", i);
            }
            if (i == 500) {
                store.DeleteAll();
                store.SetInt("after", i);
            }
            ASSERT_TRUE(store.Save());
        }
        ASSERT_TRUE(store.Flush());
        // A save takes microseconds and a commit far longer: saves queue up and are merged.
        commits = store.commitCount();
    }
    // At least one commit, yet fewer than the 1000 saves, proves that queued saves were merged.
    EXPECT_GE(commits, 1u);
    EXPECT_LT(commits, 1000u);
    PrefStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("n"), 999);
    EXPECT_EQ(store.GetString("s"), "999");
    EXPECT_EQ(store.GetInt("odd"), 999);
    EXPECT_EQ(store.GetInt("after"), 500);
    EXPECT_FALSE(store.HasKey("before"));  // cleared by the DeleteAll in the middle
}

TEST(PrefStore, FlushPutsSavesOnDiskWhileTheStoreStaysOpen) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    PrefStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("coins", 120);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Flush());
    // A second store on the same file sees only what was committed, while the first is still open
    // and has not saved through its destructor.
    PrefStore reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.GetInt("coins"), 120);
}

TEST(PrefStore, AFailedCommitIsRetriedWithTheNewerChangesOnTop) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    PrefStore store;
    ASSERT_TRUE(store.Open(file));
    // Another connection holds the write lock: the writer's commit gives up after its busy
    // time-out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write statement.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture capture;
    store.SetInt("a", 1);
    store.SetInt("gone", 1);
    // Save only queues the changes, so it still succeeds here; the failure surfaces in Flush,
    // which waits for the commit.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(capture.Contains("cannot save"));
    store.SetInt("a", 2);
    store.DeleteKey("gone");
    store.SetInt("b", 3);
    EXPECT_FALSE(store.Save());  // reports the earlier failure, and retries with these on top
    // Releasing the lock lets the retry through. The failed batch held a = 1 and gone = 1; the
    // newer a = 2, the deletion and b = 3 must win over it.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());
    // The failure has been reported once and the retry has worked, so Save returns true again.
    EXPECT_TRUE(store.Save());
    store.Close();
    PrefStore reread;
    ASSERT_TRUE(reread.Open(file));
    EXPECT_EQ(reread.GetInt("a"), 2);
    EXPECT_EQ(reread.GetInt("b"), 3);
    EXPECT_FALSE(reread.HasKey("gone"));
}

// Ways a file at the store's place can be unusable as a store.
struct BadFile {
    // Also becomes the suffix of the test's name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
// raw bytes.
void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.name;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the caller opens it.
    std::ofstream(file, std::ios::binary) << text;
}

// The result is a valid SQLite database, so only its contents can show that it is not a store.
void MakeForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE other(x); INSERT INTO other VALUES(1);", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

// The inner scope matters: the store's destructor saves and closes the file before it is
// overwritten. The 200 values of 500 bytes make it about 100 kB long, well past the damaged range.
void MakeDamagedStore(const std::filesystem::path& file) {
    {
        PrefStore store;
        store.Open(file);
        for (int i = 0; i < 200; ++i) {
            store.SetString("key" + std::to_string(i), std::string(500, 'x'));
        }
    }
    // Overwrite the middle of the file: the header survives, the pages do not.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    // The junk covers bytes 4196 to 12387, which leaves the SQLite header at the start of the file
    // intact.
    f.seekp(4096 + 100);
    const std::string junk(8192, '\x5a');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

class PrefStoreBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(PrefStoreBadFile, IsMovedAsideWithOneErrorLineAndAFreshStoreOpens) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    GetParam().make(file);
    LogCapture capture;
    {
        PrefStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("key0", -1), -1);
        store.SetInt("after", 5);
    }
    EXPECT_EQ(capture.Count("moved aside"), 1);
    EXPECT_EQ(CountAside(dir.path()), 1);
    PrefStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("after"), 5);
    // Still 1 after the second Open: the fresh store was accepted as it is and not moved aside
    // again.
    EXPECT_EQ(capture.Count("moved aside"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreBadFile,
    ::testing::Values(BadFile{"Text", [](const auto& f) { WriteText(f, "not a database\n"); }},
                      BadFile{"Garbage",
                              [](const auto& f) { WriteText(f, std::string(9000, 'q')); }},
                      BadFile{"ForeignDatabase", MakeForeignDatabase},
                      BadFile{"DamagedPages", MakeDamagedStore}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PrefStore, AnUnusablePathLeavesTheStoreInMemory) {
    TempDir dir;
    // A folder at the store's own path makes opening fail in a way that moving a file aside cannot
    // cure.
    std::filesystem::create_directories(dir / "prefs.db");
    LogCapture capture;
    PrefStore store;
    EXPECT_FALSE(store.Open(dir / "prefs.db"));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(capture.Contains("cannot open"));
    EXPECT_EQ(CountAside(dir.path()), 0);  // a folder is never moved aside
    store.SetInt("k", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("k"), 1);
}

TEST(PlayerPrefs, FacadeWorksInMemoryAndOnAFile) {
    TempDir dir;
    // The facade's store outlives a test, so it is emptied here and again at the end.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("INT_SPEEDLEVEL", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("INT_SPEEDLEVEL"), 3);
    // Open has to create the missing "shared_prefs" folder and keep the value set before it; the
    // reread below finds both keys.
    ASSERT_TRUE(PlayerPrefs::Open(dir / "shared_prefs" / "playerprefs.db"));
    PlayerPrefs::SetString("STR_COINS", "120");
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::Store().IsOpen());
    PrefStore reread;
    ASSERT_TRUE(reread.Open(dir / "shared_prefs" / "playerprefs.db"));
    EXPECT_EQ(reread.GetInt("INT_SPEEDLEVEL"), 3);
    EXPECT_EQ(reread.GetString("STR_COINS"), "120");
    PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace engine
