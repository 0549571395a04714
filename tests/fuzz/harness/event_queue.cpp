// The durable analytics queue as a start finds it: the input is the queue file, and its first
// line also stands as the stored send position, so damaged positions are tried too.
#include "services/cloud/EventQueue.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto dir = fuzz::FreshDir();
    const std::string_view text = fuzz::Text(data, size);
    fuzz::WriteFile(dir / "events.jsonl", text);
    fuzz::WriteFile(dir / "events.sent", text.substr(0, text.find('\n')));
    cloud::EventQueue queue(dir, 4096, true);
    if (!queue.Open()) {
        return 0;
    }
    queue.Append(R"({"name":"after"})");
    // Sends everything, as the uploader would; each batch moves the position forwards.
    for (int i = 0; i < 1000; ++i) {
        auto batch = queue.Next(16, 1024);
        if (!batch) {
            break;
        }
        queue.Acknowledge(*batch);
    }
    return 0;
}
