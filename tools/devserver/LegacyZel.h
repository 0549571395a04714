// LegacyZel: the legacy ad-configuration document the development server hands out at POST
// /zel: the reply {"rc", "msg", "data"} whose data is the XML "game" document (identifiers,
// the icon-row anchors, two icons and a full-screen entry whose pictures point back at the
// server's GET /zelimg/NAME). For tests and trials of the older promotion service.
#pragma once

#include <string>
#include <string_view>

namespace devserver {

struct LegacyZelOptions {
    int version = 3;
    /// Where the pictures are fetched from: <imageBaseUrl>/<file name>.
    std::string imageBaseUrl;
    /// The network signature the document carries: a made-up test value of the right form.
    std::string signature;
};

/// The XML document.
std::string LegacyZelXml(const LegacyZelOptions& options);
/// The endpoint's reply around the document: rc 0, msg "ok".
std::string LegacyZelReply(const LegacyZelOptions& options);
/// A refusal: rc `rc` with `msg` and no document.
std::string LegacyZelRefusal(int rc, std::string_view msg);
/// A made-up signature of the real one's form (40 hexadecimal digits) from `seed`.
std::string TestSignature(unsigned seed);

}  // namespace devserver
