#include "app/ShownPictures.h"

#include <algorithm>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace app {

int PrepareShownPictures() {
    std::vector<engine::Texture2D*> pictures;
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>()) {
        auto* t = dynamic_cast<engine::Texture2D*>(
            image->isActiveAndEnabled() ? image->mainTexture() : nullptr);
        if (t && std::find(pictures.begin(), pictures.end(), t) == pictures.end()) {
            pictures.push_back(t);
        }
    }
    for (engine::Texture2D* t : pictures) {
        t->DecodeInBackground();  // nothing for one decoded already
    }
    for (engine::Texture2D* t : pictures) {
        t->GetNativeTexture();  // takes its pixels and uploads them (and its mip chain)
    }
    return static_cast<int>(pictures.size());
}

}  // namespace app
