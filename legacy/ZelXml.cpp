// The legacy promotion document: <game> with identifiers, the four icon-row anchors and an
// <ads> list of <ad> entries. Only the children of "game" and of each "ad" are looked at, so
// the depth of a hostile document costs nothing; pugixml expands no entities beyond the five
// predefined ones, and the size is capped before parsing.
#include <pugixml.hpp>

#include <functional>

#include "engine/core/Log.h"
#include "legacy/AdsZel.h"
#include "legacy/FileManager.h"
#include "legacy/LegacyLimits.h"
#include "legacy/LegacyText.h"
#include "legacy/bridge/AdsIds.h"

namespace {

// The element's own text (text and CDATA children), capped.
std::string OwnText(const pugi::xml_node& element) {
    // Text inside nested elements is left out. Anything beyond kMaxTextBytes is cut off, not
    // refused.
    std::string out;
    for (const pugi::xml_node& n : element.children()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            out += n.value();
            if (out.size() > LegacyLimits::kMaxTextBytes) {
                out.resize(LegacyLimits::kMaxTextBytes);
                break;
            }
        }
    }
    return out;
}

std::string Shown(std::string_view text) {
    return legacy::Printable(text, 120);
}

// "x,y": x is set once the first value parses, y once the second does too ("12" sets only x).
void ApplyPosition(std::string_view name, std::string_view text, engine::Vector2& pos) {
    // Without a comma the first substr takes the whole text. "30,200" sets both, "30,abc" only x,
    // and "abc,200" nothing, as x is tested first. ParseInt allows space, so "30, 200" works;
    // "1,2,3" sets only x, because "2,3" is no number.
    const std::size_t comma = text.find(',');
    const std::optional<int> x = legacy::ParseInt(text.substr(0, comma));
    if (!x) {
        engine::Log::Warning("AdsZel: {} \"{}\" is not x,y; skipped", name, Shown(text));
        return;
    }
    pos.x = static_cast<float>(*x);
    if (comma == std::string_view::npos) {
        engine::Log::Info("AdsZel: {} x {}", name, pos.x);
        return;
    }
    const std::optional<int> y = legacy::ParseInt(text.substr(comma + 1));
    if (!y) {
        engine::Log::Warning("AdsZel: {} \"{}\" has no whole-number y; only x set", name,
                             Shown(text));
        return;
    }
    pos.y = static_cast<float>(*y);
    engine::Log::Info("AdsZel: {} {},{}", name, pos.x, pos.y);
}

// The caller passes a field that already holds its default, so a refused text needs no write: a
// showinterval of "3m" leaves the 180 in place.
void ReadInt(std::string_view field, std::string_view text, int& out) {
    if (std::optional<int> v = legacy::ParseInt(text)) {
        out = *v;
    } else {
        engine::Log::Warning("AdsZel: ad {} \"{}\" is not a whole number; default kept", field,
                             Shown(text));
    }
}

void ReadBool(std::string_view field, std::string_view text, bool& out) {
    if (std::optional<bool> v = legacy::ParseBool(text)) {
        out = *v;
    } else {
        engine::Log::Warning("AdsZel: ad {} \"{}\" is not true or false; default kept", field,
                             Shown(text));
    }
}

// A picture's file name decides where it is written: plain names only, and never the cached
// document's.
std::string CheckedFileName(std::string_view text) {
    // Trimmed before the check, so the name that is tested is the very name later used for the
    // file.
    const std::string_view name = legacy::Trim(text);
    if (!FileManager::IsSafeFileName(name) || name == FileManager::kCachedDocument) {
        engine::Log::Error("AdsZel: refused the picture file name \"{}\": only plain file names",
                           Shown(name));
        // The empty name keeps the entry but switches off its own picture: loadTextures and
        // DownloadImg both skip it, so an icon falls back to gameImgTmp and a full-screen entry is
        // not drawn.
        return {};
    }
    return std::string(name);
}

// Starts from the defaults in GameZel and overwrites only what the element gives, in document
// order. Of two equal elements the later one counts, unless its number or boolean is refused.
// Names are compared with case, and unknown ones are passed over.
GameZel ReadAd(const pugi::xml_node& ad) {
    GameZel g;
    for (const pugi::xml_node& child : ad.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view name = child.name();
        const std::string text = OwnText(child);
        if (name == "adtype") {
            ReadInt(name, text, g.adtype);
        } else if (name == "name") {
            g.name = text;
        } else if (name == "package") {
            g.package = legacy::Trim(text);
        } else if (name == "img") {
            g.img = legacy::Trim(text);
        } else if (name == "filename") {
            g.filename = CheckedFileName(text);
        } else if (name == "MenuShow") {
            ReadBool(name, text, g.bMenuShow);
        } else if (name == "StoreShow") {
            ReadBool(name, text, g.bStoreShow);
        } else if (name == "PlayShow") {
            ReadBool(name, text, g.bPlayShow);
        } else if (name == "ExitShow") {
            ReadBool(name, text, g.bExitShow);
        } else if (name == "showinterval") {
            ReadInt(name, text, g.showinterval);
        } else if (name == "showcount") {
            ReadInt(name, text, g.showcount);
        }
    }
    engine::Log::Info("AdsZel: ad {} adtype {} package {} filename {} showinterval {} showcount {}",
                      Shown(g.name), g.adtype, Shown(g.package), Shown(g.filename), g.showinterval,
                      g.showcount);
    return g;
}

void ReadAds(const pugi::xml_node& ads, GameZelManager& model) {
    for (const pugi::xml_node& ad : ads.children("ad")) {
        GameZel g = ReadAd(ad);
        // Worked out before the cap test because addGameZel removes the held entry of the same
        // package: with 64 held, a known package still gets in and a new one ends the reading.
        const bool replaces =
            std::any_of(model.gameZelS.begin(), model.gameZelS.end(),
                        [&g](const GameZel& held) { return held.package == g.package; });
        if (!replaces && model.gameZelS.size() >= LegacyLimits::kMaxEntries) {
            engine::Log::Warning("AdsZel: more than {} promotion entries; the rest are ignored",
                                 LegacyLimits::kMaxEntries);
            // Stops the whole list, so entries further on are not read even if they would replace
            // a held one.
            return;
        }
        model.addGameZel(std::move(g));
    }
}

// An identifier: trimmed, logged (the signature only redacted) and stored.
void ApplyId(std::string_view name, std::string_view text,
             const std::function<void(std::string)>& store, bool secret = false) {
    // The secret flag touches the log line only; store gets the full value.
    const std::string value(legacy::Trim(text));
    engine::Log::Info("AdsZel: {} {}", name,
                      secret ? std::string(AdsIds::kRedacted) : Shown(value));
    store(value);
}

}  // namespace

// Writes the shared model element by element, in document order and without a rollback. Failures
// up to a missing "game" element leave it unchanged; later ones do not undo what came before.
// Settings the document does not mention keep their earlier values.
bool AdsZel::ParseWeaponsXml(std::string_view text) {
    if (text.size() > LegacyLimits::kMaxDocumentBytes) {
        engine::Log::Error("AdsZel: the document has {} bytes, more than the {} accepted",
                           text.size(), LegacyLimits::kMaxDocumentBytes);
        return false;
    }
    // load_buffer parses a copy, so the caller's text stays as it is. Node names point into doc,
    // which must outlive every string_view taken from them.
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        engine::Log::Error("AdsZel: the document is not XML ({} at offset {})",
                           result.description(), result.offset);
        return false;
    }
    const pugi::xml_node game = doc.child("game");
    if (!game) {
        engine::Log::Error("AdsZel: the document has no \"game\" element");
        return false;
    }
    GameZelManager& model = gameZelManager();
    for (const pugi::xml_node& child : game.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view name = child.name();
        const std::string value = OwnText(child);
        if (name == "id") {
            // A bad id ends the loop at once. With id placed first nothing else is applied; placed
            // last, everything ahead of it stays although the result is false. A document without
            // an id leaves model.id as it was.
            const std::optional<int> id = legacy::ParseInt(value);
            if (!id) {
                engine::Log::Error(
                    "AdsZel: id \"{}\" is not a whole number; the rest of the "
                    "document is not applied",
                    Shown(value));
                return false;
            }
            model.id = *id;
            engine::Log::Info("AdsZel: id {}", model.id);
        } else if (name == "admobbannerid") {
            ApplyId(name, value, [](std::string v) { AdsIds::admobBannerId(std::move(v)); });
        } else if (name == "admobfullid") {
            ApplyId(name, value, [](std::string v) { AdsIds::admobFullId(std::move(v)); });
        } else if (name == "unityid") {
            ApplyId(name, value, [](std::string v) { AdsIds::unityId(std::move(v)); });
        } else if (name == "chartboostappid") {
            ApplyId(name, value, [](std::string v) { AdsIds::chartboostAppId(std::move(v)); });
        } else if (name == "chartboostappsign") {
            // The closing true keeps this value out of the log.
            ApplyId(
                name, value, [](std::string v) { AdsIds::chartboostAppSign(std::move(v)); }, true);
        } else if (name == "MenuShowPos") {
            ApplyPosition(name, value, model.menuShowPos);
        } else if (name == "StoreShowPos") {
            ApplyPosition(name, value, model.storeShowPos);
        } else if (name == "PlayShowPos") {
            ApplyPosition(name, value, model.playShowPos);
        } else if (name == "ExitShowPos") {
            ApplyPosition(name, value, model.exitShowPos);
        } else if (name == "ads") {
            // Adds to the entries already held, so the cap of kMaxEntries counts those of an
            // earlier document too.
            ReadAds(child, model);
        }
    }
    // True means the elements were walked to the end, not that each value was accepted: a refused
    // position, number or file name is only logged.
    return true;
}
