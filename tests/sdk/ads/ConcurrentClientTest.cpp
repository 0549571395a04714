// A client whose callbacks race the frame loop from threads of their own, as real clients'
// do: the unit's states still change only on the main thread (run under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "AdUnitTestSupport.h"
#include "sdk/ads/Interstitial.h"
#include "services/adnet/AdOverlay.h"

namespace BriskSDK::Ad {
namespace {

// Fires every event from a new thread, with no hand-over to the frame loop at all.
class RacingInterstitial final : public adnet::InterstitialAd {
public:
    // Both references belong to the RacingClient that makes the ad, so the ad must not start
    // threads after that client is gone.
    explicit RacingInterstitial(std::vector<std::thread>& threads, std::mutex& m)
        : threads_(threads), mutex_(m) {}
    void LoadAd(const adnet::AdRequest&) override {
        // The flag is set before the event fires, so a handler that asks IsLoaded() in response
        // gets true.
        Spawn([this] {
            loaded_ = true;
            OnAdLoaded.Fire();
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        loaded_ = false;
        // One thread fires all four events in sequence. They race the frame loop but not each
        // other, which is why the test can expect one exact order of states.
        Spawn([this] {
            OnAdOpening.Fire();
            OnAdDidRecordImpression.Fire();
            OnPaidEvent.Fire(adnet::AdValue{});
            OnAdClosed.Fire();
        });
    }
    void Destroy() override {}
    const std::string& AdUnitId() const override { return id_; }

private:
    template <typename F>
    void Spawn(F f) {
        // JoinAll() swaps out the same vector under this mutex, so a thread added here is either
        // in the batch being joined or left for the next one.
        std::lock_guard lock(mutex_);
        threads_.emplace_back(std::move(f));
    }
    std::vector<std::thread>& threads_;
    std::mutex& mutex_;
    // Atomic because the loading thread writes it while the frame loop may be reading it through
    // IsLoaded().
    std::atomic<bool> loaded_{false};
    std::string id_ = "racing";
};

class RacingClient final : public adnet::AdClient {
public:
    // A std::thread destroyed while still joinable ends the process, so the destructor joins
    // whatever the test did not.
    ~RacingClient() override { JoinAll(); }
    void Initialize(InitCallback) override {}
    std::shared_ptr<adnet::BannerView> CreateBannerView(const std::string&, adnet::AdSize,
                                                        adnet::AdPosition) override {
        return nullptr;
    }
    std::shared_ptr<adnet::InterstitialAd> CreateInterstitialAd(const std::string&) override {
        auto ad = std::make_shared<RacingInterstitial>(threads_, mutex_);
        // The threads capture a bare pointer to the ad. This second owner keeps the ad alive for
        // them even if the unit lets go of its own pointer.
        ads_.push_back(ad);
        return ad;
    }
    std::shared_ptr<adnet::RewardedAd> CreateRewardedAd(const std::string&) override {
        return nullptr;
    }
    void Tick(double) override {}
    adnet::AdOverlay& Overlay() override { return overlay_; }

    void JoinAll() {
        std::vector<std::thread> threads;
        {
            // The lock covers only the swap. Joining under it would deadlock if a handler on one
            // of the threads led to another Spawn(). The swap also leaves the member empty, so a
            // second call has nothing to join.
            std::lock_guard lock(mutex_);
            threads.swap(threads_);
        }
        for (std::thread& t : threads) {
            t.join();
        }
    }

private:
    std::mutex mutex_;
    std::vector<std::thread> threads_;
    std::vector<std::shared_ptr<RacingInterstitial>> ads_;
    adnet::AdOverlay overlay_;
};

class ConcurrentClientTest : public adstest::AdUnitFixture {
protected:
    void SetUp() override {
        AdUnitFixture::SetUp();
        racing_ = std::make_shared<RacingClient>();
        adnet::AdClient::SetInstance(racing_);
    }
    template <typename Pred>
    void FramesUntil(Pred done) {
        // The frame limit keeps a state that never comes from hanging the run. The loop then ends
        // silently, so the caller has to check the state itself.
        for (int i = 0; i < 100000 && !done(); ++i) {
            Frames(1);
            std::this_thread::yield();
        }
    }
    std::shared_ptr<RacingClient> racing_;
};

TEST_F(ConcurrentClientTest, CallbacksFromForeignThreadsChangeStatesOnlyOnTheMainThread) {
    Interstitial unit(0, "racing", false);
    unit.RequestAd(Recorder());
    FramesUntil([&] { return unit.AdLoadState() == AdState::OnAdLoaded; });
    ASSERT_EQ(unit.AdLoadState(), AdState::OnAdLoaded);
    unit.Show("Race");
    FramesUntil([&] { return unit.AdState() == AdState::OnAdClosed; });
    // After the join no event can still be fired, and the extra frame handles what the threads
    // queued last.
    racing_->JoinAll();
    Frames(1);
    EXPECT_EQ(States(),
              (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdLoaded, AdState::OnAdShow,
                                    AdState::OnAdOpening, AdState::OnAdDidRecordImpression,
                                    AdState::OnPaidEvent, AdState::OnAdClosed}));
    for (const auto& h : heard_) {
        EXPECT_TRUE(h.onMainThread);
    }
}

}  // namespace
}  // namespace BriskSDK::Ad
