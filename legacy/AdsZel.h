// AdsZel: the older ad-configuration service. It posts a small JSON request to the legacy
// endpoint, applies the XML document of a successful reply to the promotion model and to
// AdsIds, caches the document as "Zel.wat" for the next (possibly offline) start, and has the
// display download the entries' pictures. Replies are untrusted: capped, and any fault in them
// is logged and survived.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "legacy/GameZelManager.h"
#include "legacy/RMD.h"

class AdsZel {
public:
    /// Sent as the request's "Test" member.
    static bool bTest;
    /// Not sent.
    static std::string session;
    /// The last reply's result code; -1 before one.
    static int ret;
    static RMD rmd;
    /// A downloaded picture waits to be loaded by the display.
    static bool bUpdateImageToBtn;

    /// The endpoint (the legacy settings' "server"); empty when none is set.
    static std::string Server();
    /// The model, created once.
    static GameZelManager& gameZelManager();

    /// Sends the request and handles the reply (a routine; the display starts it).
    static engine::Routine getAds();
    /// The request's body: a JSON object of texts.
    static std::string RequestBody();
    /// The device's language as the request names it ("English", "German", ...).
    static std::string Language();

    /// Parses a reply into a fresh rmd and returns it: "rc" (a number or its decimal text),
    /// "msg", "data", each read in that order until one is missing or malformed.
    static RMD& getRMD(std::string_view postRet);
    /// Applies a reply: with rc 0 its document is applied, cached and its pictures fetched.
    static void getAdsRet(std::string_view postRet);
    /// Applies an XML document to the model and AdsIds. False when it could not be read (too
    /// large, not XML, no "game" element) or an "id" did not parse (the rest is then not
    /// applied); a bad position or a bad value of an "ad" is skipped.
    static bool ParseWeaponsXml(std::string_view text);
    static void Reset2();

    /// Forgets the model and every static value (tests).
    static void ResetAll();
};
