/*
 * Resolves the picture of a catalogue game, with both getters going through GetSprite. Remote
 * entries are looked up in the manager's picture cache and local ones among the packaged
 * resources; either falls back to a packaged default.
 */
#include "sdk/selfads/SelfAd.h"

#include <exception>
#include <string>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace BriskSDK::SelfAds {
namespace {

engine::Sprite* Packaged(std::string_view name) {
    // Names come from catalogue data, so one that is not a plain file name is refused before it is
    // appended to the resource folder.
    if (name.empty() || !engine::files::IsPlainFileName(name)) {
        return nullptr;
    }
    std::string path(SelfAd::ImagePath);
    path.append(name);
    return engine::Resources::Load<engine::Sprite>(path);
}

}  // namespace

engine::Sprite* SelfAd::GetSpriteIcon() const {
    return GetSprite(IsRemote, Icon, DefaultIcon);
}

engine::Sprite* SelfAd::GetSpriteImage(std::string_view defaultImage) const {
    return GetSprite(IsRemote, Image, defaultImage);
}

engine::Sprite* SelfAd::GetSprite(bool isRemote, std::string_view fileName,
                                  std::string_view defaultFileName) {
    try {
        engine::Sprite* sprite = nullptr;
        if (isRemote) {
            // Current, unlike Instance, does not create a manager, so asking for a picture has no
            // start-up side effects.
            SelfAdsMgr* mgr = SelfAdsMgr::Current();
            if (mgr != nullptr && !fileName.empty()) {
                sprite = mgr->remoteImages().Sprite(fileName);
            }
        } else {
            sprite = Packaged(fileName);
        }
        // A remote picture not yet downloaded lands here too, and a later call can return the real
        // one.
        return sprite != nullptr ? sprite : Packaged(defaultFileName);
    } catch (const std::exception& e) {
        engine::Log::Error("SelfAds: {}", e.what());
        return nullptr;
    }
}

}  // namespace BriskSDK::SelfAds
