// ShaderCache: linked shader programs kept on disk as the driver's program binaries, so that a
// machine compiles each shader once rather than at every start. An entry is keyed by the
// driver (vendor, renderer, GL and GLSL versions) and the full source of both stages; an entry
// that is damaged or that the driver no longer accepts is ignored, removed and rebuilt. Without
// program-binary support in the driver the cache does nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class ShaderCache {
public:
    /// Entries live in `folder` (made when first written). Needs a current GL context.
    explicit ShaderCache(std::filesystem::path folder);

    /// Whether the driver can hand out and take back program binaries.
    bool supported() const { return supported_; }
    const std::filesystem::path& folder() const { return folder_; }

    /// A linked program for the two stages from the cache, or 0 when there is no usable entry.
    unsigned int Load(std::string_view vertex, std::string_view fragment);
    /// Keeps `program` (linked from these stages) for the next start; false (logged once)
    /// when it cannot.
    bool Store(unsigned int program, std::string_view vertex, std::string_view fragment);

    struct Counts {
        int hits = 0;
        int misses = 0;    ///< no entry
        int rejected = 0;  ///< an entry was damaged or refused by the driver (and removed)
        int stored = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    std::uint64_t Key(std::string_view vertex, std::string_view fragment) const;
    std::filesystem::path EntryPath(std::uint64_t key) const;

    std::filesystem::path folder_;
    std::string driver_;
    bool supported_ = false;
    bool warnedStore_ = false;
    Counts counts_;
};

}  // namespace engine
