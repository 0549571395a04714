// GameZel: one entry of the legacy promotion document: a game shown as an icon in a row
// (adtype 0) or now and then as a full-screen picture (adtype 1), with its picture, its store
// package or link, the game states it shows in and its full-screen rules.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

struct GameZel {
    int adtype = 0;
    std::string name;
    /// The promoted game's package identifier, or a link starting with "http".
    std::string package;
    /// Where the picture is downloaded from.
    std::string img;
    /// The cached picture's plain file name (empty when the document's name was refused).
    std::string filename;
    bool bMenuShow = true;
    bool bStoreShow = false;
    bool bPlayShow = true;
    bool bExitShow = false;
    /// Seconds between two full-screen showings.
    int showinterval = 180;
    /// Full-screen showings allowed per run of the application.
    int showcount = 2;
    int hasShowCount = 0;
    /// The loaded picture, or none.
    std::unique_ptr<engine::Texture2D> texture;
};
