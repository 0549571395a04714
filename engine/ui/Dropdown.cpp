/*
 * Keeps one option index clamped to the list, mirrors that option into optional caption objects,
 * and builds the pop-up from scratch each time it opens. The value setters go through Set, which
 * clamps, refreshes the captions and then, if asked, tells the listeners. A click toggles Show and
 * Hide; an item's button calls Pick, which sets the value and closes the list. The pop-up and its
 * blocker hang under the root canvas, not under the control.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

RectTransform* AddRect(GameObject& go, Transform* parent) {
    go.transform()->SetParent(parent, false);
    return go.AddComponent<RectTransform>();
}

}  // namespace

void Dropdown::Start() {
    RefreshShownValue();
}

// Disabling the control does not reach the list and blocker, which are not its children, so they
// are removed here.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

// Keeps the current index if it still fits and otherwise clamps it, without telling listeners:
// value 4 with a new list of 3 becomes 2.
void Dropdown::options(std::vector<DropdownOption> o) {
    options_ = std::move(o);
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
        options_.push_back({t, nullptr});
    }
    RefreshShownValue();
}

// Listeners are not told of the return to index 0, and the captions go blank because no option is
// left.
void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::value(int v) {
    Set(v, true);
}

void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::Set(int v, bool notify) {
    // An empty list gives 0 rather than -1, so the clamp range stays valid. With 3 options last is
    // 2: 7 becomes 2 and -1 becomes 0.
    int last = std::max(0, static_cast<int>(options_.size()) - 1);
    v = std::clamp(v, 0, last);
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    // Listeners run last, when value and captions already agree; no member is touched after the
    // call.
    if (notify) {
        onValueChanged_.Invoke(value_);
    }
}

void Dropdown::captionText(Text* t) {
    captionText_ = t;
    RefreshShownValue();
}

void Dropdown::captionImage(Image* i) {
    captionImage_ = i;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const DropdownOption* o =
        value_ >= 0 && static_cast<size_t>(value_) < options_.size() ? &options_[value_] : nullptr;
    if (Text* t = captionText_.get()) {
        t->text(o ? std::string_view(o->text) : std::string_view());
    }
    if (Image* i = captionImage_.get()) {
        i->sprite(o ? o->image.get() : nullptr);
        // An option without a sprite disables the image, as does having no option at all.
        i->enabled(o && o->image.get());
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) {
        IsExpanded() ? Hide() : Show();
    }
}

// Listeners run while the list is still open. Picking the current item notifies nobody but still
// closes the list.
void Dropdown::Pick(int index) {
    Ref<Dropdown> self(this);
    value(index);
    if (self) {  // a listener may have destroyed the control
        Hide();
    }
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) {
        return;
    }
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    RectTransform* self = GetComponent<RectTransform>();
    if (!canvas || !self) {
        return;
    }
    Canvas* root = canvas->rootCanvas();
    Transform* rootT = root->transform();
    const float scale = root->scaleFactor();
    // The button callbacks sit on objects outside this control, so they hold a Ref and test it
    // instead of capturing a raw pointer.
    Ref<Dropdown> me(this);

    // A transparent screen-wide catcher under the list: a click beside the list closes it.
    GameObject* blocker = GameObject::Create("Blocker");
    RectTransform* brt = AddRect(*blocker, rootT);
    brt->SetAnchors({0, 0}, {1, 1});
    brt->sizeDelta({0, 0});
    brt->anchoredPosition({0, 0});
    blocker->AddComponent<Image>()->color(Color::clear());
    blocker->AddComponent<Button>()->onClick().AddListener([me] {
        if (me) {
            me->Hide();
        }
    });

    // The list, in the root canvas's units, just below the control (above it if no room).
    Rect box = self->WorldRect();
    Vector3 origin = rootT->position();
    // Screen pixels to root canvas units: with origin (400, 300) and scale 2, the point (500, 200)
    // becomes (50, -50).
    auto toRoot = [&](Vector2 screen) {
        return Vector2{(screen.x - origin.x) / scale, (screen.y - origin.y) / scale};
    };
    const float height = itemHeight_ * static_cast<float>(options_.size());
    // The box is in pixels and height in canvas units, hence the scale. Five items of 40 at scale
    // 1.5 need 300 pixels, so they fit below a control whose bottom edge is at 300 or higher.
    const bool below = box.yMin() - height * scale >= 0.0f;
    GameObject* list = GameObject::Create("Dropdown List");
    RectTransform* lrt = AddRect(*list, rootT);
    lrt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the corner that touches the control: top left when the list hangs down, bottom
    // left when it grows upwards.
    lrt->pivot({0.0f, below ? 1.0f : 0.0f});
    lrt->sizeDelta({box.width / scale, height});
    lrt->anchoredPosition(toRoot({box.xMin(), below ? box.yMin() : box.yMax()}));
    list->AddComponent<Image>()->color(listColor_);

    int fontSize = captionText_.get() ? captionText_->fontSize() : 14;
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject* item =
            GameObject::Create("Item " + std::to_string(i) + ": " + options_[i].text);
        RectTransform* irt = AddRect(*item, list->transform());
        irt->SetAnchors({0, 1}, {1, 1});
        irt->pivot({0.5f, 1.0f});
        irt->sizeDelta({0, itemHeight_});
        // Measured down from the list's top edge: with a height of 40, item 2 sits at -80.
        irt->anchoredPosition({0, -itemHeight_ * static_cast<float>(i)});
        auto* bg = item->AddComponent<Image>();
        bg->color(static_cast<int>(i) == value_ ? Color{0.8f, 0.85f, 1.0f, 1.0f} : listColor_);
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick().AddListener([me, index] {
            if (me) {
                me->Pick(index);
            }
        });
        GameObject* label = GameObject::Create("Item Label");
        RectTransform* trt = AddRect(*label, item->transform());
        trt->SetAnchors({0, 0}, {1, 1});
        trt->sizeDelta({-20, 0});
        trt->anchoredPosition({0, 0});
        auto* text = label->AddComponent<Text>();
        // Leaves the item's own image as the raycast target, not the label.
        text->raycastTarget(false);
        text->text(options_[i].text);
        text->fontSize(fontSize);
        text->color(itemTextColor_);
        text->alignment(TextAnchor::MiddleLeft);
        if (captionText_.get()) {
            text->font(captionText_->font());
        }
    }
    // IsExpanded() turns true only here, once the list is complete.
    blocker_.value = blocker;
    list_.value = list;
}

void Dropdown::Hide() {
    if (GameObject* l = list_.value.get()) {
        Object::Destroy(l);
    }
    if (GameObject* b = blocker_.value.get()) {
        Object::Destroy(b);
    }
    // Cleared at once, so IsExpanded() is false whenever Destroy takes effect, and a second Hide
    // does nothing.
    list_.value = nullptr;
    blocker_.value = nullptr;
}

}  // namespace engine
