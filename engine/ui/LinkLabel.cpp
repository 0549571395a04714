/*
 * A click runs the listeners first, then hands the stored address to the platform, logging a
 * warning if that fails.
 */
#include "engine/ui/LinkLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {

void LinkLabel::Awake() {
    if (!label_.get()) {
        label_ = gameObject()->GetComponentInChildren<Text>(true);
    }
}

void LinkLabel::Set(std::string_view text, std::string_view url) {
    if (Text* t = label_.get(); t && !text.empty()) {
        t->text(text);
    }
    url_.assign(url);
}

void LinkLabel::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled()) {
        return;
    }
    // A listener may destroy this label, so the reference is tested before any member is read
    // again.
    Ref<LinkLabel> self(this);
    onClick_.Invoke();
    if (!self || !openInBrowser_ || url_.empty()) {
        return;
    }
    if (!Application::OpenURL(url_)) {
        Log::Warning("UI: link '{}' could not be opened", url_);
    }
}

}  // namespace engine
