/*
 * Decides which picture files a remote catalogue may use and turns the cached files into sprites.
 * A lookup goes through the decoded entries first; a miss reads the file, runs the same checks
 * that Refusal offers for downloaded bytes, decodes it and stores texture and sprite together. A
 * file that fails is deleted, so its absence marks it for another download. The use clock orders
 * the entries for eviction.
 */
#include "sdk/selfads/RemoteImages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "sdk/core/Tools/FileMgr.h"
#include "sdk/core/Tools/SdkTools.h"
#include "sdk/selfads/SelfAdsLimits.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace BriskSDK::SelfAds {
namespace {

using Tools::FileMgr;
using Tools::SdkTools;

// `suffix` must be given in lower case, because only the characters of `text` are lowered: "A.PNG"
// matches ".png", but nothing would match ".PNG".
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    text = text.substr(text.size() - suffix.size());
    return std::equal(text.begin(), text.end(), suffix.begin(), [](char a, char b) {
        // The cast matters: tolower is undefined for negative values, which a plain char holds for
        // bytes above 127 where char is signed.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

bool IsPng(std::span<const std::uint8_t> b) {
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                               0x0D, 0x0A, 0x1A, 0x0A};
    return b.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), b.begin());
}

bool IsJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// The error_code overload keeps a failed delete from throwing; the result is ignored, and a file
// that stays is simply checked again on the next lookup.
void Remove(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

// Constructor and destructor are defined here because Entry's unique_ptrs need the complete Sprite
// and Texture2D, which the header only forward-declares.
RemoteImages::RemoteImages() = default;
RemoteImages::~RemoteImages() = default;

bool RemoteImages::IsAcceptedFileName(std::string_view name) {
    // The catalogue's own cache file lives in the same folder, so its name is excluded by itself,
    // apart from the extension test.
    return name.size() <= Limits::kMaxFileNameBytes && SdkTools::IsSafeFileName(name) &&
           name != SelfAdsMgr::RemoteSelfAdsXMLData &&
           (EndsWithNoCase(name, ".png") || EndsWithNoCase(name, ".jpg") ||
            EndsWithNoCase(name, ".jpeg"));
}

std::optional<std::string> RemoteImages::Refusal(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > Limits::kMaxImageBytes) {
        return fmt::format("{} bytes, more than the {} accepted", bytes.size(),
                           Limits::kMaxImageBytes);
    }
    // The leading bytes decide the format, not the extension, so a PNG saved as "a.jpg" passes.
    if (!IsPng(bytes) && !IsJpeg(bytes)) {
        return std::string("neither PNG nor JPEG");
    }
    // The header alone, read without a decoder (stb's reader overran an array on a JPEG with
    // bad Huffman counts before it reached the size).
    const std::optional<engine::image::Info> info = engine::image::ReadInfo(bytes);
    if (!info) {
        return std::string("an unreadable image header");
    }
    // Both sides are widened to a signed 64-bit type so that the zero, negative and upper-limit
    // tests compare plainly whatever type the header info uses.
    const auto w = static_cast<std::int64_t>(info->width);
    const auto h = static_cast<std::int64_t>(info->height);
    if (w <= 0 || h <= 0 || w > Limits::kMaxImageSide || h > Limits::kMaxImageSide) {
        return fmt::format("a header claiming {} x {} pixels (at most {} a side)", w, h,
                           Limits::kMaxImageSide);
    }
    return std::nullopt;
}

engine::Sprite* RemoteImages::Sprite(std::string_view fileName) {
    for (Entry& e : entries_) {
        if (e.name == fileName) {
            // Each hit takes a new clock value, which makes this entry the last candidate for
            // eviction.
            e.lastUse = ++useClock_;
            return e.sprite.get();
        }
    }
    return Decode(fileName);
}

engine::Sprite* RemoteImages::Decode(std::string_view fileName) {
    const std::string path = SdkTools::PathForFile(fileName);
    if (path.empty() || !FileMgr::Exists(path)) {
        return nullptr;  // not downloaded (yet)
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::optional<Tools::Bytes> bytes;
    std::optional<std::string> refusal;
    // The size is checked on disk first, so an oversized file is never read into memory.
    if (ec || size > Limits::kMaxImageBytes) {
        refusal = "larger than a picture may be";
    } else if (!(bytes = FileMgr::ReadFile(path))) {
        return nullptr;  // logged and reported by FileMgr
    } else {
        refusal = Refusal(*bytes);
    }
    // The 10 x 10 size is a placeholder; the real width and height are read back after LoadImage.
    auto texture = std::make_unique<engine::Texture2D>(10, 10);
    // `refusal` has to be tested first: `bytes` is still empty when the size check above refused
    // the file.
    if (!refusal && !texture->LoadImage(std::string_view(
                        reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
        refusal = "it does not decode";
    }
    if (refusal) {
        engine::Log::Error(
            "SelfAds: the cached picture {} is not usable ({}); removed so that it is "
            "downloaded again",
            fileName, *refusal);
        Remove(path);
        return nullptr;
    }
    texture->name(std::string(fileName));
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    std::unique_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(texture.get(), {0.0f, 0.0f, w, h}, {0.0f, 0.0f});
    sprite->name(std::string(fileName));
    // Room is made before the insertion, so the list never exceeds kMaxCachedSprites. With 32
    // entries held, the one with the smallest lastUse goes and the new one takes its place.
    if (entries_.size() >= Limits::kMaxCachedSprites) {
        auto oldest =
            std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        entries_.erase(oldest);
    }
    entries_.push_back({std::string(fileName), std::move(texture), std::move(sprite), ++useClock_});
    // The cache keeps ownership. Growth of the vector moves the unique_ptrs but not the sprites,
    // so the pointer holds until its entry is evicted or the cache is destroyed.
    return entries_.back().sprite.get();
}

}  // namespace BriskSDK::SelfAds
