// ReportEnums: the SDK's reporting vocabulary. Every SDK step is reported as an analytics event
// whose name joins member names of these enumerations; ToString gives a member's name as text.
#pragma once

#include <array>
#include <string_view>

#include "sdk/core/EnumNames.h"

namespace BriskSDK {

/// First segment of every SDK event.
enum class EventType : int {
    // The values run from 0 without gaps because the name tables below list their texts by
    // position: Firebase is 3 and "Firebase" is the fourth entry. A member put in the middle needs
    // its name at the same place in the table.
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
    // The start-up code reports InitAppConfig twice: once alone when the step begins, and once
    // more with a Result segment when it ends.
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
    // Thirteen members, 0 to 12, matched by the thirteen names of the table below. The member
    // names themselves become event text, so renaming one together with its table entry changes
    // the name under which the event is reported.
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

// Its own pair of outcomes, separate from Result although the first two names and values are the
// same. The types do not convert to each other, so a caller has to pick the one meant for its
// event.
enum class HttpDownloadEnum : int { Success = 0, Failed = 1 };
enum class FireMgrEnum : int { ReadFile = 0, SaveFile = 1 };
enum class OtherEnum : int { Download = 0, ShareOther = 1, Rate = 2 };
/// Reserved: nothing reports these.
enum class IAPEnum : int {
    // Numbered and named like the other enumerations, so the table and its check have to be kept
    // in step even though the events are not sent.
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
    // The spelling is repeated exactly in the name table. Correcting it there would change the
    // reported event name.
    IsEUAccpetPAds = 9,
};

// Each specialisation ties one enumeration to its texts. The entries must follow the order of the
// values, and the array size must equal the number of members.
template <>
struct EnumNames<EventType> {
    static constexpr std::array<std::string_view, 8> kNames = {
        "InitSDK", "AD", "IAP", "Firebase", "SelfAds", "FireMgr", "HttpDownload", "Other"};
};
template <>
struct EnumNames<InitSDKEnum> {
    static constexpr std::array<std::string_view, 8> kNames = {
        "All",     "InitAppConfig", "InitSelfAds",  "InitFirebase",
        "InitIAP", "InitADMgr",     "InitSDKFirst", "Reserved"};
};
template <>
struct EnumNames<Result> {
    // Two of these can follow each other in one event: a missing configuration file is reported as
    // Failed and then ConfigFileIsNull, the second giving the reason for the first.
    static constexpr std::array<std::string_view, 4> kNames = {"Success", "Failed", "TimeOut",
                                                               "ConfigFileIsNull"};
};
template <>
struct EnumNames<FirebaseEnum> {
    static constexpr std::array<std::string_view, 3> kNames = {"FetchData", "GetValue",
                                                               "FetchComplete"};
};
template <>
struct EnumNames<SelfAdsEnum> {
    // With fewer than 13 texts the array would still compile, its last entries being empty views;
    // the assertion on Click below is there to catch that. With more than 13 the initialiser
    // itself is rejected.
    static constexpr std::array<std::string_view, 13> kNames = {"ShowSelfAd",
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
};
template <>
struct EnumNames<HttpDownloadEnum> {
    static constexpr std::array<std::string_view, 2> kNames = {"Success", "Failed"};
};
template <>
struct EnumNames<FireMgrEnum> {
    static constexpr std::array<std::string_view, 2> kNames = {"ReadFile", "SaveFile"};
};
template <>
struct EnumNames<OtherEnum> {
    static constexpr std::array<std::string_view, 3> kNames = {"Download", "ShareOther", "Rate"};
};
template <>
struct EnumNames<IAPEnum> {
    static constexpr std::array<std::string_view, 4> kNames = {"DoIapPurchase", "PurchaseComplete",
                                                               "PurchaseFailed", "FirstInitIAP"};
};
template <>
struct EnumNames<AdState> {
    // Ten texts for the values 0 to 9, read row by row: RequestAdTimeOut is 5 and opens the second
    // row.
    static constexpr std::array<std::string_view, 10> kNames = {
        "Create",           "RequestAd",    "TriggerShow", "Show",   "Hide",
        "RequestAdTimeOut", "CanRequestAd", "LoadAds",     "Locate", "IsEUAccpetPAds"};
};

// The name tables line up with the members (checked at their last member).
static_assert(NamesEndWith(EventType::Other));
// When a member is added at the end of an enumeration, its assertion has to move to the new last
// member, or the new name goes unchecked.
static_assert(NamesEndWith(InitSDKEnum::Reserved));
// Also pins an entry inside the table: value 6 must give the seventh text. It needs ToString to
// work at compile time.
static_assert(ToString(InitSDKEnum::InitSDKFirst) == "InitSDKFirst");
static_assert(NamesEndWith(Result::ConfigFileIsNull));
static_assert(NamesEndWith(FirebaseEnum::FetchComplete));
static_assert(NamesEndWith(SelfAdsEnum::Click));
static_assert(NamesEndWith(HttpDownloadEnum::Failed));
static_assert(NamesEndWith(FireMgrEnum::SaveFile));
static_assert(NamesEndWith(OtherEnum::Rate));
static_assert(NamesEndWith(IAPEnum::FirstInitIAP));
// The longest chain of positions to keep aligned after SelfAdsEnum: value 9 against the tenth
// text.
static_assert(NamesEndWith(AdState::IsEUAccpetPAds));

}  // namespace BriskSDK
