// The preference store's SQLite file as a start finds it.
#include "engine/platform/PrefFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto file = fuzz::FreshDir() / "playerprefs.db";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    engine::PrefMap entries;
    auto store = engine::PrefFile::Open(file, entries);
    return 0;
}
