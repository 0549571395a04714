// SelfAdsCatalogue: the self-promotion catalogue the development server hands out as the remote
// value "SelfGamesConfig": an XML document of a chosen version whose pictures point back at the
// server (GET /selfads/NAME), for tests and for trying the remote catalogue by hand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace devserver {

/// One game of a served catalogue; `icon` and `image` are file names in the served folder and
/// are also the names the game keeps them under in its file cache.
struct RemoteGame {
    std::string name;
    std::string package;
    std::string icon;
    std::string image;
    std::string weight;
};

/// The catalogue XML: GamesConfig/Version and one Games/Game per entry, with IconURL and
/// ImageURL = `imageBaseUrl` + "/" + the file name. Text is escaped for XML.
std::string SelfAdsCatalogueXml(int version, const std::vector<RemoteGame>& games,
                                std::string_view imageBaseUrl);

/// A newer catalogue for trying by hand: two featured games whose pictures are files of the
/// packaged self-promotion folder (assets/Resources/SelfAds/Image).
std::vector<RemoteGame> FeaturedRemoteGames();

}  // namespace devserver
