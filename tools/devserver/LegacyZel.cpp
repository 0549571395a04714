/*
 * Builds the replies of the legacy ad-configuration endpoint as text. A fixed table of entries is
 * written out as XML, and that whole document then travels as one string inside a small JSON
 * object. Version, picture address and signature come from the caller and everything else is
 * constant, so equal options give equal text. A refusal has the same three keys, so a client can
 * parse both kinds alike and tell them apart by rc.
 */
#include "tools/devserver/LegacyZel.h"

#include <nlohmann/json.hpp>

#include <random>

namespace devserver {
namespace {

// Rows of kEntries are filled by position, so a new or moved field has to change in every row as
// well.
struct Entry {
    int adtype;
    const char* name;
    const char* package;
    const char* file;
    bool menu;
    bool store;
    bool play;
    bool exit;
    int interval;
    int count;
};

// Two icons and one full-screen picture; the pictures are files of the packaged
// self-promotion folder (assets/Resources/SelfAds/Image).
constexpr Entry kEntries[] = {
    {0, "Kite Courier", "com.lanerunnerstudio.kitecourier", "KiteCourier_Icon.png", true, false,
     true, false, 180, 2},
    {0, "Lantern Lake", "com.lanerunnerstudio.lanternlake", "LanternLake_Icon.png", true, true,
     false, true, 180, 2},
    {1, "Prism Tumble", "com.lanerunnerstudio.prismtumble", "PrismTumble_Landscape.png", true,
     false, false, false, 180, 2},
};

// std::to_string would turn a bool into 1 or 0; the document carries the words.
std::string Bool(bool b) {
    return b ? "true" : "false";
}

}  // namespace

// A seed repeats its digits with the same standard library, but the distribution's mapping is left
// to the implementation, so tests should not hard-code the text.
std::string TestSignature(unsigned seed) {
    std::mt19937 random(seed);
    // Both bounds are inclusive: 0 to 15 index the sixteen digits, and 10 picks "a".
    std::uniform_int_distribution<int> digit(0, 15);
    std::string out;
    for (int i = 0; i < 40; ++i) {
        out += "0123456789abcdef"[digit(random)];
    }
    return out;
}

// Values are inserted without escaping, so the signature and imageBaseUrl must not contain XML
// special characters.
std::string LegacyZelXml(const LegacyZelOptions& o) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<game>\n";
    xml += "  <id>" + std::to_string(o.version) + "</id>\n";
    xml += "  <admobbannerid>ca-app-pub-4817203956183742/5820147396</admobbannerid>\n";
    xml += "  <admobfullid>ca-app-pub-4817203956183742/3095718246</admobfullid>\n";
    xml += "  <unityid>4817203</unityid>\n";
    xml += "  <chartboostappid>5f1c2a9e8b7d6c5e4f3a2b10</chartboostappid>\n";
    xml += "  <chartboostappsign>" + o.signature + "</chartboostappsign>\n";
    xml += "  <MenuShowPos>25,25</MenuShowPos>\n";
    xml += "  <StoreShowPos>0,410</StoreShowPos>\n";
    xml += "  <PlayShowPos>10, 410</PlayShowPos>\n";
    xml += "  <ExitShowPos>0,410</ExitShowPos>\n";
    xml += "  <ads>\n";
    for (const Entry& e : kEntries) {
        xml += "    <ad>\n";
        xml += "      <adtype>" + std::to_string(e.adtype) + "</adtype>\n";
        xml += std::string("      <name>") + e.name + "</name>\n";
        xml += std::string("      <package>") + e.package + "</package>\n";
        // The slash is added here, so the base comes without one: a base ending in /zelimg gives
        // /zelimg/KiteCourier_Icon.png.
        xml += "      <img>" + o.imageBaseUrl + "/" + e.file + "</img>\n";
        xml += std::string("      <filename>") + e.file + "</filename>\n";
        xml += "      <MenuShow>" + Bool(e.menu) + "</MenuShow>\n";
        xml += "      <StoreShow>" + Bool(e.store) + "</StoreShow>\n";
        xml += "      <PlayShow>" + Bool(e.play) + "</PlayShow>\n";
        xml += "      <ExitShow>" + Bool(e.exit) + "</ExitShow>\n";
        xml += "      <showinterval>" + std::to_string(e.interval) + "</showinterval>\n";
        xml += "      <showcount>" + std::to_string(e.count) + "</showcount>\n";
        xml += "    </ad>\n";
    }
    xml += "  </ads>\n</game>\n";
    return xml;
}

std::string LegacyZelReply(const LegacyZelOptions& options) {
    // dump() escapes the quotes and line breaks of the XML, and throws if an option holds invalid
    // UTF-8.
    return nlohmann::json({{"rc", 0}, {"msg", "ok"}, {"data", LegacyZelXml(options)}}).dump();
}

std::string LegacyZelRefusal(int rc, std::string_view msg) {
    return nlohmann::json({{"rc", rc}, {"msg", msg}, {"data", ""}}).dump();
}

}  // namespace devserver
