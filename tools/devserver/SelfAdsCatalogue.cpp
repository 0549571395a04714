/*
 * Turns a list of games into the catalogue XML and supplies a ready list of two. Game values pass
 * through one helper that escapes them and wraps them in their element, picture addresses being
 * joined first and escaped as a whole.
 */
#include "tools/devserver/SelfAdsCatalogue.h"

namespace devserver {
namespace {

// Works in a single pass, so the ampersand of an inserted entity is not escaped again. Apostrophes
// stay as they are, which is valid because the text lands between tags and not in a quoted
// attribute.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Only the value is escaped; `name` must already be a valid element name.
void Field(std::string& out, std::string_view name, std::string_view value) {
    out.append("      <").append(name).append(">").append(Escaped(value));
    out.append("</").append(name).append(">\n");
}

}  // namespace

std::string SelfAdsCatalogueXml(int version, const std::vector<RemoteGame>& games,
                                std::string_view imageBaseUrl) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GamesConfig>\n";
    out += "  <Version>" + std::to_string(version) + "</Version>\n  <Games>\n";
    // A string_view cannot be joined with +, so one copy is made for all games.
    const std::string base(imageBaseUrl);
    for (const RemoteGame& g : games) {
        out += "    <Game>\n";
        Field(out, "Name", g.name);
        Field(out, "Pacakge", g.package);
        Field(out, "Icon", g.icon);
        Field(out, "IconURL", base + "/" + g.icon);
        Field(out, "Image", g.image);
        Field(out, "ImageURL", base + "/" + g.image);
        Field(out, "Weight", g.weight);
        out += "    </Game>\n";
    }
    out += "  </Games>\n</GamesConfig>\n";
    return out;
}

std::vector<RemoteGame> FeaturedRemoteGames() {
    return {
        {"Nebula Brigade", "com.lanerunnerstudio.nebulabrigade", "NebulaBrigade_Icon128.png",
         "NebulaBrigade_Landscape.png", "20"},
        {"Mossgate Towers", "com.lanerunnerstudio.mossgatetowers", "MossgateTowers_Icon128.png",
         "MossgateTowers_Landscape.png", "10"},
    };
}

}  // namespace devserver
