// uiart: draws the game's UI art as PNG files.
//   uiart ASSETS_DIR [--only TEXT] [--contact-sheet FILE] [--games-list FILE]
// Sprites go to ASSETS_DIR/Resources/<path>.png and <path>@2x.png; the UI manifest to
// ASSETS_DIR/Resources/UI/Sprites.json. --only draws just the sprites whose path contains TEXT;
// --contact-sheet writes review pictures (the sheet, and the mock driving screens beside it);
// --games-list writes the self-promotion games list.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/uiart/ContactSheet.h"
#include "tools/uiart/Manifest.h"
#include "tools/uiart/SelfAdGames.h"
#include "tools/uiart/Sprites.h"
#include "tools/uiart/Text.h"

namespace {

namespace fs = std::filesystem;

// An empty string means the option was not given; assets alone is required.
struct Options {
    fs::path assets;
    std::string only;
    std::string contactSheet;
    std::string gamesList;
};

// Accepts options and the directory in any order. An unknown option, an option missing its value,
// or a second directory makes it return false.
bool ParseOptions(int argc, char** argv, Options& o) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--only" && hasValue) {
            // The increment consumes the value, so the loop does not read it again as the assets
            // directory.
            o.only = args[++i];
        } else if (a == "--contact-sheet" && hasValue) {
            o.contactSheet = args[++i];
        } else if (a == "--games-list" && hasValue) {
            o.gamesList = args[++i];
        } else if (!a.empty() && a[0] != '-' && o.assets.empty()) {
            o.assets = a;
        } else {
            return false;
        }
    }
    return !o.assets.empty();
}

// WidgetSprites is not appended here because its declaration counts it as part of the common
// group; adding it would risk listing those sprites twice.
std::vector<uiart::SpriteRecipe> AllSprites() {
    std::vector<uiart::SpriteRecipe> all = uiart::HudSprites();
    uiart::Append(all, uiart::CommonSprites());
    uiart::Append(all, uiart::DialogSprites());
    uiart::Append(all, uiart::SelfAdSprites());
    return all;
}

// Draws the recipe afresh on a new Art for each scale instead of resizing one picture. Stops at
// the first file that cannot be written, leaving earlier ones in place.
bool Render(const uiart::SpriteRecipe& sprite, const fs::path& resources) {
    for (int scale : sprite.scales) {
        uiart::Art art(sprite.width, sprite.height, scale);
        sprite.draw(art);
        fs::path file =
            resources /
            (sprite.path + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") + ".png");
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        // Tests ec and not the return value of create_directories, which is also false when the
        // folder already exists.
        if (ec || !art.WritePng(file.string())) {
            std::fprintf(stderr, "uiart: cannot write %s\n", file.c_str());
            return false;
        }
        std::printf("%-48s %5dx%-5d %8ju bytes\n",
                    (sprite.path + (scale == 1 ? "" : "@2x")).c_str(), art.pixelWidth(),
                    art.pixelHeight(), static_cast<std::uintmax_t>(fs::file_size(file, ec)));
    }
    return true;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when loading or writing fails, and 0 on success.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: uiart ASSETS_DIR [--only TEXT] [--contact-sheet FILE] "
                     "[--games-list FILE]\n");
        return 2;
    }
    // Comes before any drawing, since recipes that draw text need the loaded faces.
    if (!uiart::LoadFonts()) {
        return 1;
    }
    fs::path resources = options.assets / "Resources";
    std::vector<uiart::SpriteRecipe> sprites = AllSprites();
    for (const uiart::SpriteRecipe& sprite : sprites) {
        // An empty filter is found at position 0 of every path, so without --only nothing is
        // skipped.
        if (sprite.path.find(options.only) == std::string::npos) {
            continue;
        }
        if (!Render(sprite, resources)) {
            return 1;
        }
    }
    // Both writers get the full list even under --only, so redrawing a few sprites does not narrow
    // what they are given.
    if (!uiart::WriteManifest((resources / "UI/Sprites.json").string(), sprites, "UI/") ||
        !uiart::WriteSpriteSettings(resources.string(), sprites)) {
        return 1;
    }
    if (!options.gamesList.empty() && !uiart::WriteGamesList(options.gamesList)) {
        return 1;
    }
    if (!options.contactSheet.empty()) {
        fs::path sheet = options.contactSheet;
        std::error_code ec;
        // The result is not tested, so a bare name such as sheet.png, whose parent is empty, still
        // goes on; the mock screens then land in the current directory.
        fs::create_directories(sheet.parent_path(), ec);
        fs::path dir = sheet.parent_path();
        // The || chain stops at the first writer that fails, so later pictures are not attempted.
        if (!uiart::WriteContactSheet(sheet.string(), resources.string(), sprites) ||
            !uiart::WriteHudMock((dir / "mock-hud.png").string(), resources.string(), false) ||
            !uiart::WriteHudMock((dir / "mock-hud-broken.png").string(), resources.string(),
                                 true)) {
            return 1;
        }
    }
    return 0;
}
