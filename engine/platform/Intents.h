// Intents: opening URLs and store pages and sharing text, as the phone's intents do. On the
// desktop they go through a replaceable UrlOpener (xdg-open by default) and the clipboard.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/platform/UrlOpener.h"

namespace engine {

/// An intent that nothing could take (the phone's "no activity found").
class IntentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Intents {
public:
    /// The application a store-only intent is restricted to.
    static constexpr std::string_view kStoreApp = "com.android.vending";

    /// Opens an http, https or market URL. market://details?id=PKG becomes the store's public
    /// web page for PKG. Anything else, or a malformed URL, is refused and logged. False when
    /// refused or when the opener failed (logged); never throws.
    static bool OpenURL(std::string_view url);

    /// The URL the opener is given for `url`, or nothing (with the reason) when it is refused.
    static std::optional<std::string> ResolveUrl(std::string_view url,
                                                 std::string* reason = nullptr);
    /// Whether `id` is a package identifier: [A-Za-z0-9._]+.
    static bool IsPackageId(std::string_view id);
    /// https://play.google.com/store/apps/details?id=<package>
    static std::string StorePageUrl(std::string_view package);

    /// Views market://details?id=<package>, restricted to the store application when
    /// `storeAppOnly`. Throws IntentError when the package id is invalid or nothing took it.
    static void ViewStorePage(std::string_view package, bool storeAppOnly);
    /// The store fallback chain: the store application first; if that fails, its message is
    /// logged and any viewer is tried. False (logged) when both fail; never throws.
    static bool OpenStorePage(std::string_view package);

    /// Shares a text the way a share sheet would; on the desktop the text goes to the
    /// clipboard and to the log. Failures are logged and swallowed.
    static void Share(std::string_view subject, std::string_view text,
                      std::string_view chooserTitle);

    /// Replaces the opener (tests install a RecordingUrlOpener); null restores xdg-open.
    static void SetOpener(std::shared_ptr<UrlOpener> opener);
    static std::shared_ptr<UrlOpener> Opener();
};

}  // namespace engine
