// GameZelManager: the legacy promotion configuration held in memory: its version, the entries
// in document order (unique by package) and the four screen anchors of the icon row, in an
// 800 x 480 reference frame.
#pragma once

#include <vector>

#include "engine/core/math/Vector2.h"
#include "legacy/GameZel.h"

class GameZelManager {
public:
    /// Version of the configuration held; -1 while none is.
    int id = -1;
    std::vector<GameZel> gameZelS;
    engine::Vector2 menuShowPos{25.0f, 25.0f};
    engine::Vector2 storeShowPos{0.0f, 410.0f};
    engine::Vector2 playShowPos{0.0f, 410.0f};
    engine::Vector2 exitShowPos{0.0f, 410.0f};

    /// Removes any entry of the same package, then appends `g`.
    void addGameZel(GameZel g);
    /// (Re)loads every entry's picture from its cached file, scaled by QuorAds::xScale and
    /// yScale; an entry whose file is missing or no picture has none (logged).
    void loadTextures();
};
