// QuorAds: the legacy promotion display. It draws the entries of the legacy document straight
// on screen in the immediate-mode pass: a row of icon buttons placed by game state and, now and
// then outside play, a full-screen picture with a close button; a tap opens the promoted
// game's store page or link. When it wakes it applies the cached document and asks the
// endpoint for a newer one.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"
#include "legacy/GameZel.h"
#include "legacy/bridge/GameStateQuor.h"

class GameZelManager;

class QuorAds : public engine::GuiBehaviour {
public:
    /// The reference screen the document's anchors are given in.
    static constexpr float kReferenceWidth = 800.0f;
    static constexpr float kReferenceHeight = 480.0f;

    static engine::Ref<QuorAds> quorAds;
    /// Screen scale against the reference (uniform: both follow the width).
    static float xScale;
    static float yScale;

    /// The picture of an entry without one, and the close button (scene).
    engine::Ref<engine::Texture2D> gameImg;
    engine::Ref<engine::Texture2D> gameClose;
    std::unique_ptr<engine::Texture2D> gameImgTmp;
    std::unique_ptr<engine::Texture2D> gameCloseTmp;

    float startx = 20.0f;
    float starty = 10.0f;
    float space = 10.0f;
    /// A full-screen showing may start.
    bool bSwitchPage = true;
    /// Real time of the last full-screen showing or close.
    float preShowTime = 0.0f;
    /// The full-screen picture is up.
    bool bShowFullAds = false;

    void Awake() override;
    void OnDestroy() override;
    void OnGUI() override;

    /// Downloads every entry's picture that is not cached yet, and has the cached ones loaded.
    void DownloadImg();
    void DownloadImg(const GameZel& gamezel);

    /// Picture downloads still running.
    std::size_t PendingDownloads() const { return downloading_.size(); }

private:
    void ApplyCachedDocument();
    void DrawIcon(const GameZel& g);
    void DrawFull(const GameZel& g, float now);
    static void Open(const std::string& package);
    static bool ShowsIcon(const GameZel& g, GameStateQuor state);
    engine::Vector2 Anchor(const GameZelManager& model, GameStateQuor state) const;

    std::set<std::string> downloading_;
};
