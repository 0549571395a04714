// RewardManager: the rewarded slot: network rewarded ads, then the self-promotion rewarded
// panel. A show request waits behind the loading overlay; when no ad has come when the overlay
// gives up, the self-promotion panel stands in. The reward action runs once per request, the
// cancel action only for an ad closed without reward.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdManagerBase.h"

namespace BriskSDK::Ad {

class RewardManager final : public AdManagerBase {
public:
    using Action = std::function<void()>;

    /// Seconds the overlay shows "Loading..." before it shows the time-out tip; it gives up two
    /// seconds later.
    static constexpr float kLoadingSeconds = 5.0f;

    RewardManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);
    ~RewardManager() override;

    Ad::ADType ADType() const override { return Ad::ADType::Reward; }

    /// Shows a rewarded ad at `adPos`; `rewardAction` runs when it is earned, `cancelAction`
    /// when the ad closes without reward; `timeOutTips` shows while the player waits too long.
    void ShowReward(Action rewardAction, const std::string& adPos, Action cancelAction,
                    std::string timeOutTips);

    bool Rewarded() const { return m_Rewarded; }
    bool IsLoadingTimeOut() const { return m_IsLoadingTimeOut; }

protected:
    void ADType(Ad::ADType) override {}

private:
    void AdStateHandlerReward(Ad::AdState adState, IAd* ad);
    void LoadingTimedOut();
    void Closed();

    Action m_RewardAction;
    Action m_CancelAction;
    bool m_Rewarded = false;
    bool m_IsLoadingTimeOut = false;
    /// Which ShowReward a deferred close belongs to.
    int m_Request = 0;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace BriskSDK::Ad
