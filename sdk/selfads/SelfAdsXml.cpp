/*
 * Turns the XML text of a game catalogue into SelfAd records or a version number, and describes
 * what went wrong in an XmlFailure that is returned, not thrown. ParseGames and ReadVersion each
 * load the whole text afresh, go to their own element by path and keep nothing between calls.
 * Games are handed to the caller one by one as they are read, so those before a faulty one have
 * already been delivered when the failure comes back.
 */
#include "sdk/selfads/SelfAdsXml.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "sdk/selfads/SelfAdsLimits.h"

namespace BriskSDK::SelfAds {
namespace {

XmlFailure Failure(std::string_view shortName, std::string_view fullName, std::string message) {
    return {shortName, fullName, std::move(message)};
}

XmlFailure TooLarge(std::size_t bytes) {
    return Failure("TooLarge", "Xml.TooLarge",
                   fmt::format("the catalogue has {} bytes, more than the {} accepted", bytes,
                               Limits::kMaxCatalogueBytes));
}

XmlFailure Missing(std::string_view path) {
    return Failure("MissingElement", "Xml.MissingElement",
                   fmt::format("the catalogue has no {} element", path));
}

// Comments and processing instructions are kept so that they can be refused where only
// elements may stand; whitespace-only text between elements is dropped by pugixml itself.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

std::optional<XmlFailure> Load(pugi::xml_document& doc, std::string_view xml) {
    // Checked before parsing, so an oversized text costs no parse and no memory for its tree.
    if (xml.size() > Limits::kMaxCatalogueBytes) {
        return TooLarge(xml.size());
    }
    // pugixml parses its own copy of the buffer, so `xml` need not outlive `doc`. The encoding is
    // fixed to UTF-8 instead of being detected from the first bytes.
    pugi::xml_parse_result result =
        doc.load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_utf8);
    if (!result) {
        return Failure("SyntaxError", "Xml.SyntaxError",
                       fmt::format("{} at offset {}", result.description(), result.offset));
    }
    return std::nullopt;
}

std::string_view Trim(std::string_view s) {
    const auto ws = " \t\r\n";
    const std::size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) {
        return {};
    }
    // The search from the end must succeed, as a character that is not white space was found
    // above. For " 12\n" b is 1 and the last such index is 2, giving length 2: "12".
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The element's own text: its text and CDATA children joined (nested elements add nothing).
std::string InnerText(const pugi::xml_node& element) {
    // A comment or CDATA section splits the text into several nodes, so `Foo<!-- x -->Bar` gives
    // "FooBar". Spaces at the ends are kept; the number parsers trim them themselves.
    std::string out;
    for (const pugi::xml_node& n : element.children()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            out += n.value();
        }
    }
    return out;
}

std::string_view NodeKind(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_comment:
            return "a comment";
        case pugi::node_pi:
            return "a processing instruction";
        case pugi::node_pcdata:
        case pugi::node_cdata:
            return "text";
        default:
            return "a node that is not an element";
    }
}

XmlFailure Unexpected(const pugi::xml_node& node, std::string_view where) {
    return Failure(
        "UnexpectedNode", "Xml.UnexpectedNode",
        fmt::format("{} inside {} where only elements may stand", NodeKind(node.type()), where));
}

// One game's fields; a failure leaves `ad` partly filled and is not handed on.
std::optional<XmlFailure> ReadGame(const pugi::xml_node& game, SelfAd& ad) {
    // Fields may come in any order. A repeated one overwrites the earlier, an absent one keeps
    // SelfAd's default, and an element of another name is skipped. Names must match exactly, case
    // included.
    for (const pugi::xml_node& field : game.children()) {
        if (field.type() != pugi::node_element) {
            return Unexpected(field, "a game");
        }
        const std::string_view name = field.name();
        if (name == "Name") {
            ad.Name = InnerText(field);
        } else if (name == "Pacakge") {
            ad.Pacakge = InnerText(field);
        } else if (name == "Icon") {
            ad.Icon = InnerText(field);
        } else if (name == "IconURL") {
            ad.IconURL = InnerText(field);
        } else if (name == "Image") {
            ad.Image = InnerText(field);
        } else if (name == "ImageURL") {
            ad.ImageURL = InnerText(field);
        } else if (name == "Weight") {
            const std::string text = InnerText(field);
            std::optional<float> weight = SelfAdsXml::ParseNumber(text);
            // An empty Weight element fails here too and ends the whole reading, unlike an absent
            // one. A negative number passes.
            if (!weight) {
                return Failure("FormatError", "Xml.FormatError",
                               fmt::format("the weight of a game is not a number"));
            }
            ad.Weight = *weight;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> SelfAdsXml::ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes no leading plus sign, so it is removed first: " +12 " gives 12.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "12a" or "1.5", where parsing stops early
    // without an error. A number too large for int sets `ec`.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> SelfAdsXml::ParseNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    // Does not depend on the locale: the decimal separator is a point, so "1,5" is refused, while
    // "1e2" gives 100.
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan". A NaN would pass the range comparisons on weights and
    // spread into every later sum, so only finite values get through.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<XmlFailure> SelfAdsXml::ParseGames(std::string_view xml,
                                                 const std::function<void(SelfAd)>& addSelfAd) {
    pugi::xml_document doc;
    if (auto failure = Load(doc, xml)) {
        return failure;
    }
    const pugi::xml_node games = doc.first_element_by_path(GamesConfigGamesPath);
    if (!games) {
        return Missing(GamesConfigGamesPath);
    }
    std::size_t count = 0;
    for (const pugi::xml_node& game : games.children()) {
        if (game.type() != pugi::node_element) {
            return Unexpected(game, "Games");
        }
        // Tested before the game is read, so exactly kMaxGames are accepted and only one more
        // brings the failure.
        if (count == Limits::kMaxGames) {
            return Failure("TooManyGames", "Xml.TooManyGames",
                           fmt::format("the catalogue lists more than {} games; the rest is "
                                       "dropped",
                                       Limits::kMaxGames));
        }
        // A new record for each game, so no field carries over from the one before.
        SelfAd ad;
        if (auto failure = ReadGame(game, ad)) {
            return failure;
        }
        ++count;
        addSelfAd(std::move(ad));
    }
    return std::nullopt;
}

// A syntax error anywhere in the text makes the version unreadable, as the whole document is
// parsed. Callers should look at the failure to tell an error from a catalogue that states -1
// itself.
SelfAdsXml::Version SelfAdsXml::ReadVersion(std::string_view xml) {
    pugi::xml_document doc;
    if (auto failure = Load(doc, xml)) {
        return {-1, std::move(failure)};
    }
    const pugi::xml_node version = doc.first_element_by_path(GamesConfigVersionPath);
    if (!version) {
        return {-1, Missing(GamesConfigVersionPath)};
    }
    std::optional<int> value = ParseInt(InnerText(version));
    if (!value) {
        return {-1, Failure("FormatError", "Xml.FormatError",
                            "the catalogue's version is not a whole number")};
    }
    return {*value, std::nullopt};
}

}  // namespace BriskSDK::SelfAds
