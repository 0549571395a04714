/*
 * Swaps in entries by package and turns cached picture files into textures sized for the screen.
 * loadTextures can be run again once QuorAds has set its scale, since it drops each old texture
 * first and puts a new one in place only after every check has passed.
 */
#include "legacy/GameZelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "legacy/FileManager.h"
#include "legacy/LegacyLimits.h"
#include "legacy/LegacyText.h"
#include "legacy/QuorAds.h"

void GameZelManager::addGameZel(GameZel g) {
    // The erase must come before the move, as the lambda still reads g.package. A replacing entry
    // lands at the end, not in the old place, so the order of the icons can change.
    std::erase_if(gameZelS, [&g](const GameZel& held) { return held.package == g.package; });
    gameZelS.push_back(std::move(g));
}

void GameZelManager::loadTextures() {
    for (GameZel& g : gameZelS) {
        g.texture.reset();
        if (g.filename.empty()) {
            continue;
        }
        const std::string path = FileManager::PathForFile(g.filename);
        auto texture = std::make_unique<engine::Texture2D>(1, 1);
        std::optional<std::string> bytes =
            path.empty() ? std::nullopt
                         : FileManager::ReadFile(path, LegacyLimits::kMaxPictureBytes);
        if (!bytes || !texture->LoadImage(*bytes)) {
            engine::Log::Warning("QuorAds: no picture for {} ({})",
                                 legacy::Printable(g.filename, 80),
                                 bytes ? "not a PNG or JPEG" : "not cached");
            continue;
        }
        // A small file can decode to a huge picture, so the decoded size is checked as well: a
        // side of 2048 passes, 2049 does not.
        if (texture->width() > LegacyLimits::kMaxPictureSide ||
            texture->height() > LegacyLimits::kMaxPictureSide) {
            engine::Log::Warning("QuorAds: the picture {} is larger than {} pixels a side",
                                 legacy::Printable(g.filename, 80), LegacyLimits::kMaxPictureSide);
            continue;
        }
        const int w = static_cast<int>(static_cast<float>(texture->width()) * QuorAds::xScale);
        const int h = static_cast<int>(static_cast<float>(texture->height()) * QuorAds::yScale);
        if (w < 1 || h < 1 || !texture->Resize(w, h)) {
            engine::Log::Warning("QuorAds: the picture {} cannot be scaled to {} x {}",
                                 legacy::Printable(g.filename, 80), w, h);
            continue;
        }
        texture->name(g.filename);
        g.texture = std::move(texture);
    }
}
