/*
 * Keeps one full-screen slot and a list of banners, and turns clock readings and taps into calls
 * on the ad objects behind them. Present fills the slot, and Update moves its count-down and
 * reports the reward. PressClose empties the slot and tells the host, while Withdraw, or a host
 * found expired in Update, empties it silently. Hosts and banners are held by weak reference and
 * locked at each use, so a released object simply drops out. Tap, Covers and VisibleBanners share
 * the same rect functions, so hit areas match the reported strips.
 */
#include "services/adnet/AdOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace adnet {
namespace {

// Density of the banner's dp units: a 360-dp short side, as on a typical phone.
float DpScale(int screenWidth, int screenHeight) {
    int shortSide = std::min(screenWidth, screenHeight);
    // A 1080-pixel short side gives 3.0; a 320-pixel one would give 0.89 and is raised to 1.
    return std::max(1.0f, static_cast<float>(shortSide) / 360.0f);
}

}  // namespace

AdOverlay::AdOverlay(OverlaySettings settings) : settings_(settings) {}

const AdOverlay::FullScreen* AdOverlay::Current() const {
    return current_.get();
}

std::string AdOverlay::Caption() const {
    if (!current_) {
        return {};
    }
    if (current_->format != AdFormat::Rewarded) {
        return current_->adUnitId;
    }
    if (current_->rewardEarned) {
        return fmt::format("{}\nReward earned", current_->adUnitId);
    }
    // Rounded up, so 4.2 seconds left reads 5. The painter splits the caption at this newline.
    return fmt::format("{}\nReward in {}", current_->adUnitId,
                       static_cast<int>(std::ceil(current_->countdownLeft)));
}

bool AdOverlay::Present(AdFormat format, const std::string& adUnitId, double now,
                        std::weak_ptr<FullScreenHost> host) {
    // A second ad is refused and the one on screen stays untouched, so the caller must check the
    // result.
    if (current_) {
        return false;
    }
    current_ = std::make_unique<FullScreen>();
    current_->format = format;
    current_->adUnitId = adUnitId;
    // Must come from the same clock as Update's `realtime`, which is subtracted from it.
    current_->shownAt = now;
    current_->countdownLeft = format == AdFormat::Rewarded ? settings_.rewardCountdownSeconds : 0;
    host_ = std::move(host);
    return true;
}

void AdOverlay::Withdraw(const FullScreenHost* host) {
    auto locked = host_.lock();
    // An expired host counts as a match because an object being destroyed can no longer be locked;
    // another living host's ad stays up.
    if (current_ && (locked.get() == host || !locked)) {
        current_.reset();
        host_.reset();
    }
}

void AdOverlay::PressClose() {
    if (!current_) {
        return;
    }
    current_.reset();
    // The slot is already empty when Closed runs, so the host may present again from inside it.
    // The local shared pointer keeps the host alive during the call.
    auto host = std::exchange(host_, {}).lock();
    if (host) {
        host->Closed();
    }
}

void AdOverlay::AddBanner(std::weak_ptr<BannerHost> banner) {
    std::erase_if(banners_, [](const auto& b) { return b.expired(); });
    banners_.push_back(std::move(banner));
}

void AdOverlay::Update(double realtime) {
    if (current_ && host_.expired()) {
        current_.reset();  // its ad object was released while on screen
    }
    if (current_) {
        double shownFor = realtime - current_->shownAt;
        if (current_->format == AdFormat::Rewarded && !current_->rewardEarned) {
            // Derived from the show time, not decremented per frame, so uneven frames add no
            // drift: 5 seconds, shown at 10, leaves 2.5 at 12.5.
            current_->countdownLeft = std::max(0.0, settings_.rewardCountdownSeconds - shownFor);
            if (current_->countdownLeft <= 0.0) {
                // Set before the call so that the reward is reported once per show.
                current_->rewardEarned = true;
                if (auto host = host_.lock()) {
                    host->RewardEarned();
                }
            }
        }
        // Comes after the reward step, so a frame that passes both limits reports the reward
        // before closing. An auto-close shorter than the count-down closes without a reward.
        if (settings_.autoCloseSeconds > 0.0 && shownFor >= settings_.autoCloseSeconds) {
            PressClose();
        }
    }
    for (const auto& weak : banners_) {
        if (auto banner = weak.lock(); banner && banner->OnScreen()) {
            banner->Visible();
        }
    }
}

engine::Rect AdOverlay::BannerRect(AdSize size, AdPosition position, int screenWidth,
                                   int screenHeight) {
    float scale = DpScale(screenWidth, screenHeight);
    // A negative width means the full screen width. On 1080 by 1920, a 320 by 50 banner becomes
    // 960 by 150, and at the bottom its corner is (60, 1770).
    float w = size.width < 0 ? static_cast<float>(screenWidth) : size.width * scale;
    float h = size.height * scale;
    float sw = static_cast<float>(screenWidth);
    float sh = static_cast<float>(screenHeight);
    float left = 0.0f;
    float centreX = (sw - w) * 0.5f;
    float right = sw - w;
    float top = 0.0f;
    float bottom = sh - h;
    switch (position) {
        case AdPosition::Top:
            return {centreX, top, w, h};
        case AdPosition::Bottom:
            return {centreX, bottom, w, h};
        case AdPosition::TopLeft:
            return {left, top, w, h};
        case AdPosition::TopRight:
            return {right, top, w, h};
        case AdPosition::BottomLeft:
            return {left, bottom, w, h};
        case AdPosition::BottomRight:
            return {right, bottom, w, h};
        case AdPosition::Center:
            return {centreX, (sh - h) * 0.5f, w, h};
    }
    return {centreX, bottom, w, h};
}

engine::Rect AdOverlay::CloseButtonRect(int screenWidth, int screenHeight) {
    float side = 48.0f * DpScale(screenWidth, screenHeight);
    float margin = side * 0.25f;
    return {static_cast<float>(screenWidth) - side - margin, margin, side, side};
}

std::vector<AdOverlay::Strip> AdOverlay::VisibleBanners(int screenWidth, int screenHeight) const {
    std::vector<Strip> strips;
    for (const auto& weak : banners_) {
        auto banner = weak.lock();
        if (!banner || !banner->OnScreen()) {
            continue;
        }
        strips.push_back(
            Strip{banner->AdUnitId(), banner->Size(), banner->Position(),
                  BannerRect(banner->Size(), banner->Position(), screenWidth, screenHeight)});
    }
    return strips;
}

bool AdOverlay::Tap(float x, float y, int screenWidth, int screenHeight) {
    engine::Vector2 p{x, y};
    if (current_) {
        // A full-screen ad covers everything; only its close button reacts.
        if (CloseButtonRect(screenWidth, screenHeight).Contains(p)) {
            PressClose();
            return true;
        }
        // Covers still returns true for this point, so false here does not mean the tap may go to
        // what lies beneath.
        return false;
    }
    // The newest banner is drawn last, so it is the one on top.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        auto banner = it->lock();
        if (banner && banner->OnScreen() &&
            BannerRect(banner->Size(), banner->Position(), screenWidth, screenHeight).Contains(p)) {
            // Returning at once also keeps the loop from using its iterator after the banner's own
            // code has run.
            banner->Clicked();
            return true;
        }
    }
    return false;
}

bool AdOverlay::Covers(float x, float y, int screenWidth, int screenHeight) const {
    if (current_) {
        return true;
    }
    engine::Vector2 p{x, y};
    for (const auto& weak : banners_) {
        auto banner = weak.lock();
        if (banner && banner->OnScreen() &&
            BannerRect(banner->Size(), banner->Position(), screenWidth, screenHeight).Contains(p)) {
            return true;
        }
    }
    return false;
}

}  // namespace adnet
