// LinkLabel: a tappable text that opens a web address in the browser (the privacy-policy and
// terms links of the consent dialogs). The address goes through the platform's URL opener,
// which accepts only the schemes it knows.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class LinkLabel final : public Behaviour, public IPointerClickHandler {
public:
    void Awake() override;

    const std::string& url() const { return url_; }
    void url(std::string_view u) { url_.assign(u); }
    /// The text showing the link (this object's Text unless set).
    Text* label() const { return label_.get(); }
    void label(Text* t) { label_ = t; }
    /// Shows `text` (kept as it is when empty) and targets `url`.
    void Set(std::string_view text, std::string_view url);

    /// False: a tap only tells the listeners (tests, or a caller that opens it itself).
    bool openInBrowser() const { return openInBrowser_; }
    void openInBrowser(bool on) { openInBrowser_ = on; }
    UiEvent<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& data) override;

private:
    friend void RegisterUiTypes();

    std::string url_;
    Ref<Text> label_;
    bool openInBrowser_ = true;
    UiEvent<> onClick_;
};

}  // namespace engine
