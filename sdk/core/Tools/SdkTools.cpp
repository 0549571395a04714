/*
 * Builds the paths of the SDK's files and opens store pages and the share sheet. The short
 * overloads of both path methods read the platform and folders from engine::Application and pass
 * them to the long ones, which work from their arguments. Rate and Download log, record an
 * analytics event and go through OpenStore, which turns a failure of OpenGooglePlay into a log
 * line; ShareOther has a catch of its own. The class keeps no state, so its calls need no order.
 */
#include "sdk/core/Tools/SdkTools.h"

#include <exception>
#include <filesystem>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/platform/Intents.h"
#include "sdk/core/Analytics/Analytics.h"

namespace BriskSDK::Tools {
namespace {

using Report = Analytics::Analytics;

// Inclusive and counted in bytes, not characters: a 255-byte name passes this limit and a 256-byte
// one is refused, so a name with multi-byte characters reaches it sooner.
constexpr std::size_t kMaxFileNameBytes = 255;

// The part of `path` before its last "/" (the whole path when it has none).
std::string_view CutAtLastSlash(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(0, slash);
}

// The path operator drops `dir` when `name` is absolute, so a file name from outside has to pass
// IsSafeFileName before it comes here.
std::string Join(std::string_view dir, std::string_view name) {
    return (std::filesystem::path(dir) / std::filesystem::path(name)).string();
}

// Outside text as a log argument: at most 80 bytes, control characters shown as "?".
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 80));
    for (char& c : out) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there, count
        // as below 0x20 and turn every non-ASCII letter into "?".
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return out;
}

void OpenStore(std::string_view package) {
    try {
        SdkTools::OpenGooglePlay(package);
    } catch (const std::exception& e) {
        // A button press must never end the game: the failure is the log line.
        engine::Log::Error("BriskSDK: no application could open the store page: {}", e.what());
    }
}

}  // namespace

bool SdkTools::IsSafeFileName(std::string_view name) {
    return name.size() <= kMaxFileNameBytes && engine::files::IsPlainFileName(name);
}

std::string SdkTools::PathForFile(std::string_view filename) {
    return PathForFile(filename, engine::Application::platform(),
                       engine::Application::persistentDataPath(), engine::Application::dataPath());
}

std::string SdkTools::PathForFile(std::string_view filename, engine::RuntimePlatform platform,
                                  std::string_view persistentDataPath, std::string_view dataPath) {
    if (!IsSafeFileName(filename)) {
        engine::Log::Error(
            "BriskSDK: refused the file name \"{}\": only bare names inside the SDK file folder",
            Printable(filename));
        return {};
    }
    switch (platform) {
        case engine::RuntimePlatform::IPhonePlayer: {
            std::string_view path = persistentDataPath;
            // Five characters go first, the rest of the last folder after: "/app/Documents"
            // becomes "/app/Docu", then "/app", and the file lands in "/app/Documents". The size
            // test keeps the subtraction from wrapping around on a shorter path, which becomes
            // empty instead.
            path = path.substr(0, path.size() >= 5 ? path.size() - 5 : 0);
            return Join(Join(CutAtLastSlash(path), "Documents"), filename);
        }
        case engine::RuntimePlatform::Android:
            // One level above the data folder: "/data/game/files" and "a.png" give
            // "/data/game/a.png".
            return Join(CutAtLastSlash(persistentDataPath), filename);
        default:
            return Join(CutAtLastSlash(dataPath), filename);
    }
}

std::string SdkTools::GetDataFilePath(std::string_view fileName) {
    return GetDataFilePath(fileName, engine::Application::platform(),
                           engine::Application::dataPath(),
                           engine::Application::streamingAssetsPath());
}

std::string SdkTools::GetDataFilePath(std::string_view fileName, engine::RuntimePlatform platform,
                                      std::string_view dataPath,
                                      std::string_view streamingAssetsPath) {
    std::string out;
    switch (platform) {
        case engine::RuntimePlatform::Android:
            out.append("jar:file://").append(dataPath).append("!/assets/").append(fileName);
            break;
        case engine::RuntimePlatform::IPhonePlayer:
        case engine::RuntimePlatform::OSXEditor:
            out.append("file://").append(streamingAssetsPath).append("/").append(fileName);
            break;
        default:
            out.append(streamingAssetsPath).append("/").append(fileName);
            break;
    }
    return out;
}

void SdkTools::Rate(std::string_view package) {
    engine::Log::Info("Rate: {}", package);
    // Recorded before the store is tried, so the event counts the request and not a page that
    // really opened.
    Report::Event({EventType::Other, OtherEnum::Rate, package});
    OpenStore(package);
}

void SdkTools::Download(std::string_view package) {
    engine::Log::Info("Download: {}", package);
    Report::Event({EventType::Other, OtherEnum::Download, package});
    OpenStore(package);
}

void SdkTools::ShareOther(std::string_view package) {
    engine::Log::Info("ShareOther:{}", package);
    Report::Event({EventType::Other, OtherEnum::ShareOther, package});
    try {
        const std::string product = engine::Application::productName();
        const std::string text =
            product + " Great Game. Download Url " + engine::Intents::StorePageUrl(package);
        engine::Intents::Share(product, text, "Share Games");
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
    }
}

void SdkTools::OpenGooglePlay(std::string_view package) {
    try {
        OpenMarket1(package);
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
        // An exception from this second attempt leaves the method, since a handler does not catch
        // what it throws itself. When both attempts fail, Rate and Download therefore log two
        // errors, one here and one in OpenStore.
        OpenMarket2(package);
    }
}

void SdkTools::OpenMarket1(std::string_view package) {
    engine::Intents::ViewStorePage(package, true);
}

void SdkTools::OpenMarket2(std::string_view package) {
    engine::Intents::ViewStorePage(package, false);
}

}  // namespace BriskSDK::Tools
