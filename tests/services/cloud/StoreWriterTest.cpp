// The remote values' store is written off the calling thread: the newest content wins, and
// nothing handed in is lost when the writer goes.
#include "services/cloud/StoreWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "CloudTestSupport.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace cloud {
namespace {

std::string Content(const std::filesystem::path& file) {
    return engine::files::ReadBounded(file, 1 << 16).value_or("<missing>");
}

TEST(StoreWriterTest, TheNewestContentWinsAndTheLastOneIsWrittenBeforeTheWriterGoes) {
    cloudtest::ScratchDir dir;
    const auto file = dir.path() / "sub" / "store.json";
    {
        StoreWriter writer(file);
        for (int i = 0; i < 200; ++i) {
            writer.Write("v" + std::to_string(i));
        }
        writer.Flush();
        EXPECT_EQ(Content(file), "v199");
        writer.Write("last");
    }
    EXPECT_EQ(Content(file), "last");
}

TEST(StoreWriterTest, AFailedWriteIsLoggedAndLeavesNoTemporaryFile) {
    cloudtest::ScratchDir dir;
    engine::LogCapture log;
    std::filesystem::create_directories(dir.path() / "store.json");  // a folder in the way
    {
        StoreWriter writer(dir.path() / "store.json");
        writer.Write("x");
        writer.Flush();
    }
    EXPECT_TRUE(log.Contains("Cloud: cannot store store.json"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace cloud
