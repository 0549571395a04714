/*
 * Fills a tile from a level record and passes its click on as a number. The click handler reads
 * index_ when it fires, so it reports the level of the latest UpdateInfo, or 0 before the first.
 */
#include "game/ui/UILevel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"

void UILevel::Awake() {
    if (engine::Button* bg = btnBg.get()) {
        engine::Ref<UILevel> self(this);
        bg->onClick().AddListener([self] {
            UILevel* tile = self.get();
            if (tile && tile->OnClickLevel) {
                tile->OnClickLevel(tile->index_);
            }
        });
    }
}

void UILevel::UpdateInfo(const Level& lev) {
    index_ = lev.Index;
    if (engine::Text* number = txtLevel.get(); number && lev.Index > 0) {
        number->text(std::to_string(lev.Index));
    }
    if (engine::Text* name = txtName.get()) {
        name->text(lev.Name);
    }
    for (const engine::Ref<engine::Image>& star : imgStars) {
        if (engine::Image* image = star.get()) {
            image->gameObject()->SetActive(false);
        }
    }
    // A count above the number of images lights none of them: with three images, 3 lights all and
    // 4 leaves the row dark.
    if (lev.Star > 0 && static_cast<size_t>(lev.Star) <= imgStars.size()) {
        for (int i = 0; i < lev.Star; ++i) {
            if (engine::Image* image = imgStars[static_cast<size_t>(i)].get()) {
                image->gameObject()->SetActive(true);
            }
        }
    }
    if (engine::Image* lock = imgLock.get()) {
        lock->gameObject()->SetActive(lev.Lock);
    }
}
