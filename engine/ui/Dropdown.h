// Dropdown: a control showing one of a list of options; a click opens the list below it (over
// everything else, with a screen-wide blocker that closes it), picking an item sets the value.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

struct DropdownOption {
    std::string text;
    Ref<Sprite> image;
};

class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    void Start() override;
    void OnDisable() override;

    const std::vector<DropdownOption>& options() const { return options_; }
    void options(std::vector<DropdownOption> o);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return value_; }
    /// Clamped to the options; listeners hear about a change.
    void value(int v);
    void SetValueWithoutNotify(int v);
    UiEvent<int>& onValueChanged() { return onValueChanged_; }

    Text* captionText() const { return captionText_.get(); }
    void captionText(Text* t);
    Image* captionImage() const { return captionImage_.get(); }
    void captionImage(Image* i);
    /// Height of one item of the open list, canvas units.
    float itemHeight() const { return itemHeight_; }
    void itemHeight(float h) { itemHeight_ = h > 1.0f ? h : 1.0f; }

    /// Shows the caption of the current value.
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return list_.value.get() != nullptr; }
    /// The open list's item objects (for tests and input scripts), empty when closed.
    GameObject* listObject() const { return list_.value.get(); }

    void OnPointerClick(PointerEventData& data) override;

private:
    friend void RegisterUiTypes();
    void Set(int v, bool notify);
    void Pick(int index);

    std::vector<DropdownOption> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    float itemHeight_ = 40.0f;
    Color listColor_{0.95f, 0.95f, 0.95f, 1.0f};
    Color itemTextColor_{0.1f, 0.1f, 0.1f, 1.0f};
    UiEvent<int> onValueChanged_;

    Transient<Ref<GameObject>> list_;
    Transient<Ref<GameObject>> blocker_;
};

}  // namespace engine
