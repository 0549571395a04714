// RemoteImages: the pictures of remote catalogue entries in the SDK's file cache — which file
// names a remote catalogue may use, whether downloaded bytes are a picture worth keeping, and
// the sprites decoded from cached files (a small cache, least recently used out first, so that
// a panel's rotation every few seconds does not decode the same file again).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace BriskSDK::SelfAds {

class RemoteImages {
public:
    RemoteImages();
    ~RemoteImages();
    RemoteImages(const RemoteImages&) = delete;
    RemoteImages& operator=(const RemoteImages&) = delete;

    /// Whether a remote catalogue may name a cached picture `name`: a bare file name (no path
    /// separator, no "..", not absolute) of at most 128 bytes, ending in .png, .jpg or .jpeg,
    /// that is not the cached catalogue's own file.
    static bool IsAcceptedFileName(std::string_view name);
    /// Why `bytes` are not a picture to keep, or nothing when they are: a PNG or JPEG of at most
    /// 4 MiB whose header claims at most 2048 pixels a side.
    static std::optional<std::string> Refusal(std::span<const std::uint8_t> bytes);

    /// The sprite of the cached picture `fileName` (whole texture, pivot bottom-left), decoded
    /// on first use; null while the file is missing. A cached file that is refused or does not
    /// decode is logged and removed, so that the next catalogue downloads it again.
    engine::Sprite* Sprite(std::string_view fileName);

    std::size_t CachedCount() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        std::unique_ptr<engine::Texture2D> texture;
        std::unique_ptr<engine::Sprite> sprite;
        std::uint64_t lastUse = 0;
    };
    engine::Sprite* Decode(std::string_view fileName);

    std::vector<Entry> entries_;
    std::uint64_t useClock_ = 0;
};

}  // namespace BriskSDK::SelfAds
