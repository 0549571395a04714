// SelfAdsXml: the catalogue document (GamesConfig/Version, GamesConfig/Games/<game>/<field>)
// read with pugixml. Only those elements are read; a game's fields may come in any order, a
// repeated field keeps its last value, and any node under Games or under a game that is not an
// element (a comment, text, a processing instruction) ends the parse as a failure. DTDs are
// skipped and never expanded, so entity tricks cannot grow the document.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/selfads/SelfAd.h"

namespace BriskSDK::SelfAds {

/// Why a document could not be read: the failure's type name as reported (short, and
/// qualified with its family) and a message for the log.
struct XmlFailure {
    std::string_view typeName;
    std::string_view fullTypeName;
    std::string message;
};

class SelfAdsXml {
public:
    static constexpr const char* GamesConfigVersionPath = "GamesConfig/Version";
    static constexpr const char* GamesConfigGamesPath = "GamesConfig/Games";

    /// Hands each game to `addSelfAd`, in document order; nothing when the whole list was read,
    /// else what stopped it (games before the fault have been handed on).
    static std::optional<XmlFailure> ParseGames(std::string_view xml,
                                                const std::function<void(SelfAd)>& addSelfAd);

    /// GamesConfig/Version as a decimal integer, or what made it unreadable.
    struct Version {
        int value = -1;
        std::optional<XmlFailure> failure;
    };
    static Version ReadVersion(std::string_view xml);

    /// Parses a whole-string decimal integer or number, white space around it allowed.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseNumber(std::string_view text);
};

}  // namespace BriskSDK::SelfAds
