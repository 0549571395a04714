/*
 * Loads the promotion entries, fetches their pictures and draws them in the GUI pass. Awake fixes
 * the scale, applies the cached document and starts the request for a newer one. From then on
 * OnGUI does the work: it reloads textures when AdsZel::bUpdateImageToBtn is set, picks an anchor
 * from GameR::gameState and walks the entries in order, with startx as the cursor the icons push
 * along. DownloadImg feeds that loop from the side, as finished downloads raise the same flag.
 */
#include "legacy/QuorAds.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Intents.h"
#include "engine/platform/Screen.h"
#include "legacy/AdsZel.h"
#include "legacy/FileManager.h"
#include "legacy/LegacyLimits.h"
#include "legacy/LegacyText.h"
#include "legacy/bridge/GameR.h"
#include "legacy/bridge/PlatformCall.h"

engine::Ref<QuorAds> QuorAds::quorAds;
float QuorAds::xScale = 1.0f;
float QuorAds::yScale = 1.0f;

namespace {

// A copy of `source` scaled bilinearly to `width` x `height`; none without a source.
std::unique_ptr<engine::Texture2D> ScaledCopy(const engine::Texture2D* source, float width,
                                              float height) {
    if (source == nullptr || source->width() < 1 || source->height() < 1) {
        return nullptr;
    }
    // Resize works on the texture it is called on, so the source is copied first and keeps its own
    // size.
    auto copy =
        std::make_unique<engine::Texture2D>(source->width(), source->height(), source->format());
    copy->data() = source->data();
    copy->Apply();
    const int w = std::max(1, static_cast<int>(width));
    const int h = std::max(1, static_cast<int>(height));
    if (!copy->Resize(w, h)) {
        return nullptr;
    }
    copy->name(source->name());
    return copy;
}

}  // namespace

void QuorAds::Awake() {
    // The scale must be set before ApplyCachedDocument, whose loadTextures call sizes the pictures
    // by it. A screen 1280 pixels wide gives 1.6.
    xScale = static_cast<float>(engine::Screen::width()) / kReferenceWidth;
    yScale = static_cast<float>(engine::Screen::height()) / kReferenceHeight;
    yScale = xScale;  // uniform scaling by the width
    quorAds = this;
    ApplyCachedDocument();
    StartCoroutine(AdsZel::getAds(), "getAds");
    gameImgTmp = ScaledCopy(gameImg.get(), 60.0f * xScale, 60.0f * yScale);
    gameCloseTmp = ScaledCopy(gameClose.get(), 45.0f * xScale, 46.0f * yScale);
    if (!gameCloseTmp) {
        // Without a close button a full-screen picture could never be put away.
        engine::Log::Warning("QuorAds: no close picture set; a plain one stands in");
        gameCloseTmp =
            ScaledCopy(engine::Texture2D::Solid(4, engine::Color::white(), "close").get(),
                       45.0f * xScale, 46.0f * yScale);
    }
}

void QuorAds::OnDestroy() {
    // A display that woke later has put itself in quorAds; the older one going away must not clear
    // that.
    if (quorAds.get() == this) {
        quorAds = nullptr;
    }
}

void QuorAds::ApplyCachedDocument() {
    const std::string path = FileManager::PathForFile(FileManager::kCachedDocument);
    std::optional<std::string> text =
        path.empty() ? std::nullopt : FileManager::ReadFile(path, LegacyLimits::kMaxDocumentBytes);
    if (!text) {
        engine::Log::Info("QuorAds: no cached configuration ({}); waiting for the endpoint",
                          FileManager::kCachedDocument);
        return;
    }
    if (!AdsZel::ParseWeaponsXml(*text)) {
        engine::Log::Error("QuorAds: the cached configuration could not be applied");
    }
    // Runs even after a failed parse, since elements ahead of the failing one may already have
    // been applied.
    AdsZel::gameZelManager().loadTextures();
}

void QuorAds::DownloadImg() {
    for (const GameZel& g : AdsZel::gameZelManager().gameZelS) {
        DownloadImg(g);
    }
    // Entries of a newly applied document start without pictures: the cached ones are loaded
    // on the next pass, the downloaded ones as they arrive.
    AdsZel::bUpdateImageToBtn = true;
}

void QuorAds::DownloadImg(const GameZel& gamezel) {
    // Without a link or a file name there is nothing to fetch, and a name already in downloading_
    // would have two downloads write one file.
    if (gamezel.img.empty() || gamezel.filename.empty() ||
        downloading_.contains(gamezel.filename)) {
        return;
    }
    const std::string path = FileManager::PathForFile(gamezel.filename);
    if (path.empty() || FileManager::HasPicture(path)) {
        return;  // cached already: each picture is fetched once
    }
    // Entered before the coroutine starts, so that a download ending at once still finds its name
    // to erase. The name is copied because gamezel refers into a list that may change meanwhile,
    // and the Ref lets the callback notice a destroyed display. The erase ignores the outcome, so
    // a later DownloadImg call can retry a failed picture.
    downloading_.insert(gamezel.filename);
    engine::Ref<QuorAds> self(this);
    const std::string name = gamezel.filename;
    StartCoroutine(FileManager::DownloadFile(gamezel.img, path, [self, name](bool) {
        if (QuorAds* display = self.get()) {
            display->downloading_.erase(name);
        }
    }));
}

// Must group the states as Anchor does, or icons would appear at another group's position; states
// not named here count as the store.
bool QuorAds::ShowsIcon(const GameZel& g, GameStateQuor state) {
    switch (state) {
        case GameStateQuor::MENU:
            return g.bMenuShow;
        case GameStateQuor::EXIT:
            return g.bExitShow;
        case GameStateQuor::PAUSE:
        case GameStateQuor::GAMEPLAY:
        case GameStateQuor::GAMEOVER:
            return g.bPlayShow;
        default:
            return g.bStoreShow;
    }
}

engine::Vector2 QuorAds::Anchor(const GameZelManager& model, GameStateQuor state) const {
    switch (state) {
        case GameStateQuor::MENU:
            return model.menuShowPos;
        case GameStateQuor::EXIT:
            return model.exitShowPos;
        case GameStateQuor::PAUSE:
        case GameStateQuor::GAMEPLAY:
        case GameStateQuor::GAMEOVER:
            return model.playShowPos;
        default:
            return model.storeShowPos;
    }
}

void QuorAds::OnGUI() {
    GameZelManager& model = AdsZel::gameZelManager();
    if (AdsZel::bUpdateImageToBtn) {
        model.loadTextures();
        AdsZel::bUpdateImageToBtn = false;
    }
    const GameStateQuor state = GameR::gameState;
    const engine::Vector2 anchor = Anchor(model, state);
    // Anchors are in reference units: at a scale of 2 the menu's default 25,25 becomes 50,50.
    startx = anchor.x * xScale;
    starty = anchor.y * yScale;
    space = 5.0f * xScale;
    const float now = engine::Time::realtimeSinceStartup();
    for (GameZel& g : model.gameZelS) {
        if (g.adtype == 1) {
            // During GAMEPLAY the picture is only skipped: bShowFullAds stays set, so an open one
            // returns afterwards.
            if (state == GameStateQuor::GAMEPLAY || !g.texture) {
                continue;
            }
            // A preShowTime of 0 means nothing was shown yet, so the first showing needs no wait.
            // Closing sets the time again: with showinterval 180, a picture closed at second 100
            // lets the entry start after second 280. Clearing bSwitchPage blocks further starts
            // until that close.
            if (bSwitchPage &&
                (preShowTime == 0.0f || now - preShowTime > static_cast<float>(g.showinterval)) &&
                g.hasShowCount < g.showcount) {
                bShowFullAds = true;
                bSwitchPage = false;
                preShowTime = now;
                g.hasShowCount += 1;
            }
            if (bShowFullAds) {
                DrawFull(g, now);
            }
        } else if (g.adtype == 0 && ShowsIcon(g, state)) {
            DrawIcon(g);
        }
    }
}

void QuorAds::DrawIcon(const GameZel& g) {
    engine::Texture2D* picture = g.texture ? g.texture.get() : gameImgTmp.get();
    if (picture == nullptr) {
        return;
    }
    const auto w = static_cast<float>(picture->width());
    const auto h = static_cast<float>(picture->height());
    const engine::Rect area(startx, starty, w, h);
    if (engine::GUI::Button(area, nullptr)) {
        Open(g.package);
    }
    engine::GUI::DrawTexture(area, picture);
    // Moves the cursor for the next icon: at a scale of 2, from 50 past a width of 120 and a space
    // of 10 to 180.
    startx += w + space;
}

void QuorAds::DrawFull(const GameZel& g, float now) {
    engine::Texture2D* picture = g.texture ? g.texture.get() : gameImgTmp.get();
    if (picture == nullptr) {
        return;
    }
    const auto screenW = static_cast<float>(engine::Screen::width());
    const auto screenH = static_cast<float>(engine::Screen::height());
    // A picture larger than the screen is fitted into it: its close button must stay on screen.
    const float fit = std::min({1.0f, screenW / static_cast<float>(picture->width()),
                                screenH / static_cast<float>(picture->height())});
    // A 1600 x 960 picture on a 1600 x 720 screen has a fit of 0.75, giving 1200 x 720 with left
    // at 200. The fit never exceeds 1, so small pictures are not enlarged.
    const float w = static_cast<float>(picture->width()) * fit;
    const float h = static_cast<float>(picture->height()) * fit;
    const float left = (screenW - w) / 2.0f;
    const float top = (screenH - h) / 2.0f;
    const engine::Rect area(left, top, w, h);
    engine::Rect close;
    if (gameCloseTmp) {
        const auto cw = static_cast<float>(gameCloseTmp->width());
        close = engine::Rect(left + w - cw, top, cw, static_cast<float>(gameCloseTmp->height()));
    }
    // The close button is asked first: a tap on it never opens the store as well.
    if (gameCloseTmp && engine::GUI::Button(close, nullptr)) {
        preShowTime = now;
        bShowFullAds = false;
        bSwitchPage = true;
    } else if (engine::GUI::Button(area, nullptr)) {
        Open(g.package);
    }
    engine::GUI::DrawTexture(area, picture);
    // Drawn after the picture, which would otherwise cover it.
    if (gameCloseTmp) {
        engine::GUI::DrawTexture(close, gameCloseTmp.get());
    }
}

void QuorAds::Open(const std::string& package) {
    if (package.starts_with("http")) {
        engine::Intents::OpenURL(package);
    } else {
        PlatformCall::OpenDownload(package);
    }
}
