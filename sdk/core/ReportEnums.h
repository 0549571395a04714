// ReportEnums: the SDK's reporting vocabulary. Every SDK step is reported as an analytics event
// whose name joins member names of these enumerations; ToString gives a member's name as text.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace BriskSDK {

/// First segment of every SDK event.
enum class EventType : int {
    InitSDK = 0,
    AD = 1,
    IAP = 2,
    Firebase = 3,
    SelfAds = 4,
    FireMgr = 5,
    HttpDownload = 6,
    Other = 7,
};

/// Second segment under InitSDK.
enum class InitSDKEnum : int {
    All = 0,
    InitAppConfig = 1,
    InitSelfAds = 2,
    InitFirebase = 3,
    InitIAP = 4,
    InitADMgr = 5,
    InitSDKFirst = 6,
    Reserved = 7,
};

/// Outcome segment.
enum class Result : int { Success = 0, Failed = 1, TimeOut = 2, ConfigFileIsNull = 3 };

/// Second segment under Firebase. FetchComplete is not reported: the fetch completion sends
/// the text "FetchComplete" under FetchData.
enum class FirebaseEnum : int { FetchData = 0, GetValue = 1, FetchComplete = 2 };

/// Second (and third) segment under SelfAds.
enum class SelfAdsEnum : int {
    ShowSelfAd = 0,
    ShowMoreSelfAd = 1,
    UpdateRemoteSelfAdsXMLData = 2,
    GetSelfAdsXMLDataVersion = 3,
    ParsingXMLData = 4,
    DownloadRemoteData = 5,
    ShowSelfAdReward = 6,
    ShowSelfFullAd = 7,
    ShowSelfFullCenterAd = 8,
    ShowBannerSelfAdCanvas = 9,
    ShowSelfAdBanner = 10,
    ShowSelfAdIcon = 11,
    Click = 12,
};

enum class HttpDownloadEnum : int { Success = 0, Failed = 1 };
enum class FireMgrEnum : int { ReadFile = 0, SaveFile = 1 };
enum class OtherEnum : int { Download = 0, ShareOther = 1, Rate = 2 };
/// Reserved: nothing reports these.
enum class IAPEnum : int {
    DoIapPurchase = 0,
    PurchaseComplete = 1,
    PurchaseFailed = 2,
    FirstInitIAP = 3
};

/// Step segment of the ad managers' AD events (not the ad unit states of BriskSDK::Ad).
enum class AdState : int {
    Create = 0,
    RequestAd = 1,
    TriggerShow = 2,
    Show = 3,
    Hide = 4,
    RequestAdTimeOut = 5,
    CanRequestAd = 6,
    LoadAds = 7,
    Locate = 8,
    IsEUAccpetPAds = 9,
};

namespace detail {

template <std::size_t N, typename E>
constexpr std::string_view NameOf(const std::array<std::string_view, N>& names, E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{};
}

inline constexpr std::array<std::string_view, 8> kEventType = {
    "InitSDK", "AD", "IAP", "Firebase", "SelfAds", "FireMgr", "HttpDownload", "Other"};
inline constexpr std::array<std::string_view, 8> kInitSDKEnum = {
    "All",     "InitAppConfig", "InitSelfAds",  "InitFirebase",
    "InitIAP", "InitADMgr",     "InitSDKFirst", "Reserved"};
inline constexpr std::array<std::string_view, 4> kResult = {"Success", "Failed", "TimeOut",
                                                            "ConfigFileIsNull"};
inline constexpr std::array<std::string_view, 3> kFirebaseEnum = {"FetchData", "GetValue",
                                                                  "FetchComplete"};
inline constexpr std::array<std::string_view, 13> kSelfAdsEnum = {"ShowSelfAd",
                                                                  "ShowMoreSelfAd",
                                                                  "UpdateRemoteSelfAdsXMLData",
                                                                  "GetSelfAdsXMLDataVersion",
                                                                  "ParsingXMLData",
                                                                  "DownloadRemoteData",
                                                                  "ShowSelfAdReward",
                                                                  "ShowSelfFullAd",
                                                                  "ShowSelfFullCenterAd",
                                                                  "ShowBannerSelfAdCanvas",
                                                                  "ShowSelfAdBanner",
                                                                  "ShowSelfAdIcon",
                                                                  "Click"};
inline constexpr std::array<std::string_view, 2> kHttpDownloadEnum = {"Success", "Failed"};
inline constexpr std::array<std::string_view, 2> kFireMgrEnum = {"ReadFile", "SaveFile"};
inline constexpr std::array<std::string_view, 3> kOtherEnum = {"Download", "ShareOther", "Rate"};
inline constexpr std::array<std::string_view, 4> kIAPEnum = {"DoIapPurchase", "PurchaseComplete",
                                                             "PurchaseFailed", "FirstInitIAP"};
inline constexpr std::array<std::string_view, 10> kAdState = {
    "Create",           "RequestAd",    "TriggerShow", "Show",   "Hide",
    "RequestAdTimeOut", "CanRequestAd", "LoadAds",     "Locate", "IsEUAccpetPAds"};

}  // namespace detail

/// A member's name as event text; empty for a value outside the enumeration.
constexpr std::string_view ToString(EventType v) {
    return detail::NameOf(detail::kEventType, v);
}
constexpr std::string_view ToString(InitSDKEnum v) {
    return detail::NameOf(detail::kInitSDKEnum, v);
}
constexpr std::string_view ToString(Result v) {
    return detail::NameOf(detail::kResult, v);
}
constexpr std::string_view ToString(FirebaseEnum v) {
    return detail::NameOf(detail::kFirebaseEnum, v);
}
constexpr std::string_view ToString(SelfAdsEnum v) {
    return detail::NameOf(detail::kSelfAdsEnum, v);
}
constexpr std::string_view ToString(HttpDownloadEnum v) {
    return detail::NameOf(detail::kHttpDownloadEnum, v);
}
constexpr std::string_view ToString(FireMgrEnum v) {
    return detail::NameOf(detail::kFireMgrEnum, v);
}
constexpr std::string_view ToString(OtherEnum v) {
    return detail::NameOf(detail::kOtherEnum, v);
}
constexpr std::string_view ToString(IAPEnum v) {
    return detail::NameOf(detail::kIAPEnum, v);
}
constexpr std::string_view ToString(AdState v) {
    return detail::NameOf(detail::kAdState, v);
}

// The name tables line up with the members (checked at their last member).
static_assert(ToString(EventType::Other) == "Other");
static_assert(ToString(InitSDKEnum::InitSDKFirst) == "InitSDKFirst");
static_assert(ToString(Result::ConfigFileIsNull) == "ConfigFileIsNull");
static_assert(ToString(FirebaseEnum::FetchComplete) == "FetchComplete");
static_assert(ToString(SelfAdsEnum::Click) == "Click");
static_assert(ToString(SelfAdsEnum::ShowSelfAdIcon) == "ShowSelfAdIcon");
static_assert(ToString(HttpDownloadEnum::Failed) == "Failed");
static_assert(ToString(FireMgrEnum::SaveFile) == "SaveFile");
static_assert(ToString(OtherEnum::Rate) == "Rate");
static_assert(ToString(IAPEnum::FirstInitIAP) == "FirstInitIAP");
static_assert(ToString(AdState::IsEUAccpetPAds) == "IsEUAccpetPAds");

}  // namespace BriskSDK
