/*
 * Checks URLs and package identifiers and hands them to a replaceable opener; sharing goes to the
 * clipboard instead. OpenURL passes its input through ResolveUrl, which either yields the address
 * to open or gives a reason for refusal. OpenStorePage builds on ViewStorePage, turning its
 * IntentError into a log entry and a false result. The current opener sits behind a mutex and is
 * created on first use.
 */
#include "engine/platform/Intents.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"

namespace engine {
namespace {

constexpr std::size_t kMaxUrlLength = 4096;
constexpr std::string_view kMarketPrefix = "market://details?id=";

struct OpenerState {
    std::mutex mutex;
    std::shared_ptr<UrlOpener> opener;
};

OpenerState& State() {
    static OpenerState* state = new OpenerState();
    return *state;
}

// Only the first characters of an outside text go to the log.
std::string_view Shown(std::string_view text) {
    // The cut is at 200 bytes, so it can fall inside a multi-byte character.
    return text.substr(0, 200);
}

bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters because std::tolower is undefined for negative values, which a
               // plain char can hold.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Stores the reason if the caller asked for one and returns the empty result, so each check in
// ResolveUrl can refuse in one statement.
std::optional<std::string> Refuse(std::string* reason, std::string why) {
    if (reason != nullptr) {
        *reason = std::move(why);
    }
    return std::nullopt;
}

// Rethrowing is the way to reach the exception's type and text. The pointer must not be null,
// which holds for current_exception() inside a catch block.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

// Accepts letters, digits, dots and underscores, such as "com.example.game". Characters with a
// meaning in a query, such as "&" or "%", fail, so an accepted identifier can be appended to a URL
// without escaping.
bool Intents::IsPackageId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_';
    });
}

std::string Intents::StorePageUrl(std::string_view package) {
    return "https://play.google.com/store/apps/details?id=" + std::string(package);
}

// An accepted http or https URL comes back unchanged, while a market URL is rewritten to the
// store's web page for its package. The length and character checks come first, so they apply to
// every scheme.
std::optional<std::string> Intents::ResolveUrl(std::string_view url, std::string* reason) {
    if (url.empty() || url.size() > kMaxUrlLength) {
        return Refuse(reason, "empty or too long");
    }
    if (std::any_of(url.begin(), url.end(), [](char c) {
            return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) == 0x7f;
        })) {
        return Refuse(reason, "blank or control character");
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || url.substr(colon + 1, 2) != "//") {
        return Refuse(reason, "no scheme");
    }
    const std::string_view scheme = url.substr(0, colon);
    if (IEquals(scheme, "market")) {
        if (!IEquals(url.substr(0, kMarketPrefix.size()), kMarketPrefix)) {
            return Refuse(reason, "market URL other than details?id=");
        }
        // Everything after the prefix must be the identifier, so a market URL with further
        // parameters, such as "&x=1", is refused.
        const std::string_view package = url.substr(kMarketPrefix.size());
        if (!IsPackageId(package)) {
            return Refuse(reason, "invalid package identifier");
        }
        return StorePageUrl(package);
    }
    if (!IEquals(scheme, "http") && !IEquals(scheme, "https")) {
        return Refuse(reason, "scheme not allowed");
    }
    // Skips "://" and cuts at the first "/", "?" or "#": "host:80/a?b" leaves "host:80". With none
    // of these, the whole rest is the authority.
    const std::string_view rest = url.substr(colon + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.front() == ':') {
        return Refuse(reason, "no host");
    }
    // Only the authority is searched, so an "@" in the path or query is still accepted.
    if (authority.find('@') != std::string_view::npos) {
        return Refuse(reason, "user information in the address");
    }
    return std::string(url);
}

bool Intents::OpenURL(std::string_view url) {
    std::string reason;
    std::optional<std::string> target = ResolveUrl(url, &reason);
    if (!target) {
        Log::Error("OpenURL: refused ({}): {}", reason, Shown(url));
        return false;
    }
    // An exception from the opener is logged and reported as false, the same result as an opener
    // that declines.
    try {
        if (Opener()->Open(ViewIntent{*target, {}})) {
            Log::Info("OpenURL: {}", Shown(*target));
            return true;
        }
        Log::Error("OpenURL: no application could open {}", Shown(*target));
    } catch (...) {
        Log::Error("OpenURL: opening {} failed: {}", Shown(*target),
                   Describe(std::current_exception()));
    }
    return false;
}

// Reports every failure as an IntentError, including an opener that returns false. The intent
// carries the web address; the market form serves only for the error messages. With storeAppOnly
// the intent also names kStoreApp, otherwise that field stays empty.
void Intents::ViewStorePage(std::string_view package, bool storeAppOnly) {
    if (!IsPackageId(package)) {
        Log::Error("OpenURL: refused (invalid package identifier): {}", Shown(package));
        throw IntentError("invalid package identifier: " + std::string(Shown(package)));
    }
    const std::string uri = std::string(kMarketPrefix) + std::string(package);
    ViewIntent intent{StorePageUrl(package), storeAppOnly ? std::string(kStoreApp) : ""};
    bool opened = false;
    try {
        opened = Opener()->Open(intent);
    } catch (...) {
        throw IntentError("No application can handle " + uri + ": " +
                          Describe(std::current_exception()));
    }
    // Thrown outside the try block, so the catch-all above does not wrap the message a second
    // time.
    if (!opened) {
        throw IntentError("No application can handle " + uri);
    }
    Log::Info("OpenURL: store page of {}", package);
}

bool Intents::OpenStorePage(std::string_view package) {
    // Checked before the attempts, so a bad identifier is logged once instead of failing in both.
    if (!IsPackageId(package)) {
        Log::Error("OpenURL: refused (invalid package identifier): {}", Shown(package));
        return false;
    }
    try {
        ViewStorePage(package, true);
        return true;
    } catch (const IntentError& e) {
        Log::Error("{}", e.what());
    }
    // The second attempt leaves the application open, so the page can still be shown when the
    // store application cannot take it.
    try {
        ViewStorePage(package, false);
        return true;
    } catch (const IntentError& e) {
        Log::Error("{}", e.what());
    }
    return false;
}

// Only the text reaches the clipboard; the subject and the chooser title appear in the log alone.
// Failures are logged and not passed to the caller.
void Intents::Share(std::string_view subject, std::string_view text,
                    std::string_view chooserTitle) {
    try {
        Clipboard::Set(text);
        Log::Info("Share [{}] {}: {} (copied to the clipboard)", chooserTitle, subject, text);
    } catch (...) {
        Log::Error("Share failed: {}", Describe(std::current_exception()));
    }
}

void Intents::SetOpener(std::shared_ptr<UrlOpener> opener) {
    OpenerState& s = State();
    std::lock_guard lock(s.mutex);
    s.opener = std::move(opener);
}

// Returns a shared pointer, so an opener in use stays alive if SetOpener replaces it meanwhile.
// Setting a null opener makes the next call here create the system one again.
std::shared_ptr<UrlOpener> Intents::Opener() {
    OpenerState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.opener) {
        s.opener = std::make_shared<SystemUrlOpener>();
    }
    return s.opener;
}

}  // namespace engine
