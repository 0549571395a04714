// SelfAd: one game of the self-promotion catalogue — its title, store package, pictures (packaged
// sprite names for local entries, cache file names and download addresses for remote ones), its
// weight and its slot on the weight line that draws are made on.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace BriskSDK::SelfAds {

class SelfAd {
public:
    /// Packaged fallback sprites, and the resource folder of every packaged sprite.
    static constexpr std::string_view DefaultIcon = "DefaultIcon";
    static constexpr std::string_view DefaultImage1 = "DefaultImage1";
    static constexpr std::string_view DefaultImage2 = "DefaultImage2";
    static constexpr std::string_view ImagePath = "SelfAds/Image/";

    int Id = 0;  ///< never assigned
    std::string Name;
    std::string Pacakge;
    std::string Icon;
    std::string IconURL;
    std::string Image;
    std::string ImageURL;
    float Weight = 0.0f;
    float WeightStart = 0.0f;  ///< inclusive
    float WeightEnd = 0.0f;    ///< exclusive
    bool IsRemote = false;

    /// The icon, else the packaged "DefaultIcon"; null when neither can be had.
    engine::Sprite* GetSpriteIcon() const;
    /// The promotional picture, else the packaged `defaultImage`.
    engine::Sprite* GetSpriteImage(std::string_view defaultImage) const;
    /// A remote entry's picture from the file cache (once it is there), a local entry's from
    /// the packaged sprites; then the packaged `defaultFileName`. Failures are logged.
    static engine::Sprite* GetSprite(bool isRemote, std::string_view fileName,
                                     std::string_view defaultFileName);

    bool IsInWeight(float weight) const { return WeightStart <= weight && weight < WeightEnd; }
};

}  // namespace BriskSDK::SelfAds
