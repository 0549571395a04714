// AdTypes: the values the advertising network client trades in: ad formats, banner sizes and
// positions, request objects with extras, errors, paid values, rewards, initialisation status.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace adnet {

enum class AdFormat { Banner, Interstitial, Rewarded };

std::string_view ToString(AdFormat format);

/// A banner's size in density-independent pixels; a width of -1 spans the screen's width.
struct AdSize {
    int width = 320;
    int height = 50;

    static const AdSize Banner;           ///< 320 x 50, the standard banner
    static const AdSize MediumRectangle;  ///< 300 x 250
    static const AdSize IABBanner;        ///< 468 x 60
    static const AdSize Leaderboard;      ///< 728 x 90
    static const AdSize SmartBanner;      ///< screen width x 50

    bool operator==(const AdSize&) const = default;
};

inline const AdSize AdSize::Banner{320, 50};
inline const AdSize AdSize::MediumRectangle{300, 250};
inline const AdSize AdSize::IABBanner{468, 60};
inline const AdSize AdSize::Leaderboard{728, 90};
inline const AdSize AdSize::SmartBanner{-1, 50};

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

std::string_view ToString(AdPosition position);

/// The identifiers the network publishes for testing (the SDK's test mode uses them): requests
/// for them always fill, with the format they are published for. adnetwork.json may name others.
struct TestAdUnits {
    static constexpr std::string_view Banner = "ca-app-pub-3940256099942544/6300978111";
    static constexpr std::string_view Interstitial = "ca-app-pub-3940256099942544/1033173712";
    static constexpr std::string_view Rewarded = "ca-app-pub-3940256099942544/5224354917";
};

/// Error codes of failed loads and shows.
struct AdErrorCode {
    static constexpr int InternalError = 0;
    static constexpr int InvalidRequest = 1;
    static constexpr int NetworkError = 2;
    static constexpr int NoFill = 3;
    static constexpr int AdNotReady = 4;      ///< show without a loaded ad
    static constexpr int AlreadyShowing = 5;  ///< another full-screen ad is on screen
};

/// Why a load or a show failed: a code, a message, and a full text form for log lines.
struct AdError {
    int code = AdErrorCode::InternalError;
    std::string message;
    std::string domain = "lrnet.ads";

    int GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }
    /// "Code: 3, Message: No fill, Domain: lrnet.ads".
    std::string ToString() const;
};

/// What the network earned for an impression, in millionths of the currency unit.
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    Precision precision = Precision::Estimated;
    std::string currencyCode = "USD";
    std::int64_t valueMicros = 0;
};

/// The reward a rewarded ad grants when watched.
struct Reward {
    std::string type;
    double amount = 0.0;
};

/// A load request: the targeting extras (for instance "npa" = "1" for non-personalised ads).
class AdRequest {
public:
    AdRequest& AddExtra(std::string key, std::string value);
    const std::map<std::string, std::string>& Extras() const { return extras_; }
    /// The extra's value, or empty when absent.
    std::string Extra(std::string_view key) const;
    bool HasExtra(std::string_view key) const;

private:
    std::map<std::string, std::string> extras_;
};

/// The answer to Initialize: the state of each mediation adapter of the client.
struct AdapterStatus {
    enum class State { NotReady, Ready };
    State state = State::Ready;
    std::string description;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

}  // namespace adnet
