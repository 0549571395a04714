// AdOverlay: what the ad client has on screen — at most one full-screen ad (interstitial or
// rewarded, with its close button and the rewarded count-down) and the visible banners. It
// holds state and timing only; a view draws it. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Rect.h"
#include "services/adnet/AdTypes.h"

namespace adnet {

/// A full-screen ad object as the overlay sees it.
class FullScreenHost {
public:
    virtual ~FullScreenHost() = default;
    /// The rewarded count-down has run out.
    virtual void RewardEarned() = 0;
    /// The user closed the ad.
    virtual void Closed() = 0;
};

/// A banner view as the overlay sees it.
class BannerHost {
public:
    virtual ~BannerHost() = default;
    virtual const std::string& AdUnitId() const = 0;
    virtual AdSize Size() const = 0;
    virtual AdPosition Position() const = 0;
    /// Loaded, not hidden, not destroyed: the strip is drawn.
    virtual bool OnScreen() const = 0;
    /// Called every frame while on screen; the banner counts its impression once per load.
    virtual void Visible() = 0;
    virtual void Clicked() = 0;
};

struct OverlaySettings {
    double rewardCountdownSeconds = 5.0;
    /// Closes a full-screen ad by itself after this long (0: only the close button does), for
    /// unattended runs.
    double autoCloseSeconds = 0.0;
};

class AdOverlay {
public:
    struct FullScreen {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        double shownAt = 0.0;        ///< real time of the show
        double countdownLeft = 0.0;  ///< rewarded: seconds until the reward is earned
        bool rewardEarned = false;
    };
    struct Strip {
        std::string adUnitId;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        engine::Rect pixels;  ///< screen pixels, origin top-left, y down
    };

    explicit AdOverlay(OverlaySettings settings = {});

    /// The full-screen ad on screen, or null.
    const FullScreen* Current() const;
    bool IsShowingFullScreen() const { return current_ != nullptr; }
    /// The headline and the caption of the full-screen ad ("Test Ad", the unit identifier and,
    /// for a rewarded ad, the count-down or "Reward earned").
    static constexpr const char* kTitle = "Test Ad";
    std::string Caption() const;

    /// The close button was pressed; nothing happens when no full-screen ad is up.
    void PressClose();
    /// The close button's area for a screen of that size (pixels, origin top-left).
    static engine::Rect CloseButtonRect(int screenWidth, int screenHeight);

    /// Banners on screen, in creation order, placed on a screen of that size.
    std::vector<Strip> VisibleBanners(int screenWidth, int screenHeight) const;
    /// A tap at a screen point: the close button or a banner strip. True when it hit one.
    bool Tap(float x, float y, int screenWidth, int screenHeight);
    /// Whether the ads hide the screen point from what lies beneath: every point while a
    /// full-screen ad is up, else the visible banner strips.
    bool Covers(float x, float y, int screenWidth, int screenHeight) const;
    /// Where a banner of that size and position lies on a screen of that size.
    static engine::Rect BannerRect(AdSize size, AdPosition position, int screenWidth,
                                   int screenHeight);

    // Used by the client's ad objects.
    bool Present(AdFormat format, const std::string& adUnitId, double now,
                 std::weak_ptr<FullScreenHost> host);
    /// Takes the host's ad off the screen without a close (the object was released).
    void Withdraw(const FullScreenHost* host);
    void AddBanner(std::weak_ptr<BannerHost> banner);
    /// Advances count-downs and impressions to `realtime`.
    void Update(double realtime);

    const OverlaySettings& settings() const { return settings_; }

private:
    OverlaySettings settings_;
    std::unique_ptr<FullScreen> current_;
    std::weak_ptr<FullScreenHost> host_;
    std::vector<std::weak_ptr<BannerHost>> banners_;
};

}  // namespace adnet
