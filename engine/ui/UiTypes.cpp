/*
 * Fills the engine's type registry for the UI layer, binding quoted names to enum values, to
 * members of structs and components, and to methods that can be called by name. RegisterUiTypes
 * makes one pass: the enum tables first, then the plain structs, then the components, and last a
 * loader that turns font files into Font objects. Scene files use the quoted names, so changing
 * one breaks the scenes that hold it, while a C++ member can be renamed freely as long as its
 * entry here follows.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LinkLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTween.h"

namespace engine {

namespace {

// Enum tables can live in a helper because the enumerators are open to any function, which private
// members are not. Nothing compares these lists with the enum declarations, so a new enumerator
// needs its own pair here before a file can name it.
void RegisterEnums() {
    // Each string is tied to the enumerator and not to its number, so an enum can be reordered
    // without upsetting files that give the name.
    RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                              {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                              {"WorldSpace", RenderMode::WorldSpace}});
    // This enum and the next are nested in CanvasScaler, yet the strings carry no class prefix: a
    // file gives ScaleWithScreenSize alone.
    RegisterEnum<CanvasScaler::ScaleMode>(
        {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
    RegisterEnum<CanvasScaler::ScreenMatchMode>(
        {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
         {"Expand", CanvasScaler::ScreenMatchMode::Expand},
         {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
    RegisterEnum<ImageType>({{"Simple", ImageType::Simple},
                             {"Sliced", ImageType::Sliced},
                             {"Tiled", ImageType::Tiled},
                             {"Filled", ImageType::Filled}});
    // Horizontal and Vertical turn up again for the grid axis below. Each table belongs to its own
    // enum type, so one word can stand for a value in both.
    RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                              {"Vertical", FillMethod::Vertical},
                              {"Radial90", FillMethod::Radial90},
                              {"Radial180", FillMethod::Radial180},
                              {"Radial360", FillMethod::Radial360}});
    RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
    // Wrap exists only for the horizontal direction and Truncate only for the vertical, while
    // Overflow is in both, so a word that fits one field need not fit the other.
    RegisterEnum<HorizontalWrapMode>(
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    RegisterEnum<VerticalWrapMode>(
        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    RegisterEnum<Selectable::Transition>(
        {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
    RegisterEnum<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                     {"RightToLeft", Slider::Direction::RightToLeft},
                                     {"BottomToTop", Slider::Direction::BottomToTop},
                                     {"TopToBottom", Slider::Direction::TopToBottom}});
    RegisterEnum<GridLayoutGroup::Corner>({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                           {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                           {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                           {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    RegisterEnum<GridLayoutGroup::Axis>({{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                                         {"Vertical", GridLayoutGroup::Axis::Vertical}});
    RegisterEnum<GridLayoutGroup::Constraint>(
        {{"Flexible", GridLayoutGroup::Constraint::Flexible},
         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    // The order of this list is not the order in which events arrive: Drag and Drop stand ahead of
    // BeginDrag and EndDrag.
    RegisterEnum<EventTriggerType>(
        {{"PointerEnter", EventTriggerType::PointerEnter},
         {"PointerExit", EventTriggerType::PointerExit},
         {"PointerDown", EventTriggerType::PointerDown},
         {"PointerUp", EventTriggerType::PointerUp},
         {"PointerClick", EventTriggerType::PointerClick},
         {"Drag", EventTriggerType::Drag},
         {"Drop", EventTriggerType::Drop},
         {"UpdateSelected", EventTriggerType::UpdateSelected},
         {"Select", EventTriggerType::Select},
         {"Deselect", EventTriggerType::Deselect},
         {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
         {"BeginDrag", EventTriggerType::BeginDrag},
         {"EndDrag", EventTriggerType::EndDrag}});
    // The three UiTween tables match the enums in its header in full. A new tween starts out as
    // Fade, OutQuad and Once, so those are the values in force until something sets others.
    RegisterEnum<UiTween::Effect>({{"Fade", UiTween::Effect::Fade},
                                   {"Pop", UiTween::Effect::Pop},
                                   {"Slide", UiTween::Effect::Slide}});
    // Only the names of the curves are given here. UiTween::Evaluate takes the same enum, so a new
    // curve needs handling there as well as an entry in this table.
    RegisterEnum<UiTween::Ease>({{"Linear", UiTween::Ease::Linear},
                                 {"InQuad", UiTween::Ease::InQuad},
                                 {"OutQuad", UiTween::Ease::OutQuad},
                                 {"InOutQuad", UiTween::Ease::InOutQuad},
                                 {"OutBack", UiTween::Ease::OutBack}});
    RegisterEnum<UiTween::Loop>({{"Once", UiTween::Loop::Once},
                                 {"Repeat", UiTween::Loop::Repeat},
                                 {"PingPong", UiTween::Loop::PingPong}});
}

}  // namespace

// UiTween names this very function as a friend, which is what lets the table below take the
// address of onComplete_. Moving such an entry out into a helper like RegisterEnums would stop it
// compiling.
void RegisterUiTypes() {
    // Keeps its value between calls, so a second call returns at once. It is a plain bool with no
    // lock, so the calls belong on one thread.
    static bool done = false;
    if (done) {
        return;
    }
    // Set before the work begins, so a call made from inside the registrations would return
    // instead of starting them again. Equally, a pass cut short by an exception is not repeated.
    done = true;
    RegisterEnums();

    // Structs are registered by their C++ type alone and get no name, unlike the components below,
    // because a file reaches them as the value of some field.
    RegisterStruct<PersistentCall>()
        .Field("target", &PersistentCall::target)
        .Field("message", &PersistentCall::message);
    // UiEvent is a template, so each argument list makes a separate type and needs its own line;
    // an event with a new argument type has no calls entry until one is added. UiTween's
    // onComplete uses this form without arguments.
    RegisterStruct<UiEvent<>>().Field("calls", &UiEvent<>::persistent_);
    RegisterStruct<UiEvent<bool>>().Field("calls", &UiEvent<bool>::persistent_);
    RegisterStruct<UiEvent<int>>().Field("calls", &UiEvent<int>::persistent_);
    RegisterStruct<UiEvent<float>>().Field("calls", &UiEvent<float>::persistent_);
    // The ampersand is part of the type: UiEvent<BaseEventData> would be a different one, and
    // registering it would leave this one without an entry.
    RegisterStruct<UiEvent<BaseEventData&>>().Field("calls", &UiEvent<BaseEventData&>::persistent_);
    RegisterStruct<ColorBlock>()
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    RegisterStruct<RectOffset>()
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    RegisterStruct<DropdownOption>()
        .Field("text", &DropdownOption::text)
        .Field("image", &DropdownOption::image);
    RegisterStruct<EventTriggerEntry>()
        .Field("eventID", &EventTriggerEntry::eventID)
        .Field("callback", &EventTriggerEntry::callback);

    // A lambda here shares this function's access to the types' private fields.
    auto selectableFields = [](auto builder) {
        // The pointers are to members of the Selectable base, so one list serves Button, Toggle,
        // Slider and Dropdown. The result of the chain is dropped and builder itself returned, so
        // this relies on Field recording into the builder, or into something it refers to, and not
        // handing back a changed copy.
        builder.Field("interactable", &Selectable::interactable_)
            .Field("targetGraphic", &Selectable::targetGraphic_)
            .Field("transition", &Selectable::transition_)
            .Field("colors", &Selectable::colors_);
        // Returned so that the caller can go on chaining the fields of its own class.
        return builder;
    };

    // The string given to Register is the word a scene file puts in a component's "type" entry.
    Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
    Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode_)
        .Field("sortingOrder", &Canvas::sortingOrder_);
    // The quoted names are not always the member names: uiScaleMode lands in mode_,
    // referenceResolution in reference_ and screenMatchMode in match_.
    Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::mode_)
        .Field("scaleFactor", &CanvasScaler::scaleFactor_)
        .Field("referenceResolution", &CanvasScaler::reference_)
        .Field("screenMatchMode", &CanvasScaler::match_)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
    // The interactable here is the group's own member, separate from the one of the same name that
    // selectableFields lists.
    Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    // Registered by name alone, so a scene can add one but finds no fields to set on it.
    Register<RectMask2D>("RectMask2D");

    // The first two entries are members of the Graphic base. Image and Text both spell them out,
    // and a further kind of graphic would do the same. Two names below, type and imageType, write
    // the single member type_, so data that gives both still leaves one value.
    Register<Image>("Image")
        .Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        // In a scene file "type" names the component, so scenes set the image type by this name.
        .Field("imageType", &Image::type_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("preserveAspect", &Image::preserveAspect_);
    Register<Text>("Text")
        .Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_)
        .Field("horizontalOverflow", &Text::horizontal_)
        .Field("verticalOverflow", &Text::vertical_)
        .Field("lineSpacing", &Text::lineSpacing_);

    // Message makes Press callable by its name, whereas Field exposes onClick as data.
    selectableFields(Register<Button>("Button"))
        .Field("onClick", &Button::onClick_)
        .Message("Press", &Button::Press);
    // The graphic entry is Toggle's own member, distinct from the targetGraphic that
    // selectableFields has already added.
    selectableFields(Register<Toggle>("Toggle"))
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic_)
        .Field("handle", &Toggle::handle_)
        .Field("slideDuration", &Toggle::slideDuration_)
        .Field("onValueChanged", &Toggle::onValueChanged_);
    selectableFields(Register<Slider>("Slider"))
        .Field("minValue", &Slider::min_)
        .Field("maxValue", &Slider::max_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fill_)
        .Field("handleRect", &Slider::handle_)
        .Field("onValueChanged", &Slider::onValueChanged_);
    selectableFields(Register<Dropdown>("Dropdown"))
        .Field("options", &Dropdown::options_)
        .Field("value", &Dropdown::value_)
        .Field("captionText", &Dropdown::captionText_)
        .Field("captionImage", &Dropdown::captionImage_)
        .Field("itemHeight", &Dropdown::itemHeight_)
        .Field("onValueChanged", &Dropdown::onValueChanged_)
        .Message("Show", &Dropdown::Show)
        .Message("Hide", &Dropdown::Hide);
    Register<LinkLabel>("LinkLabel")
        .Field("url", &LinkLabel::url_)
        .Field("label", &LinkLabel::label_)
        .Field("openInBrowser", &LinkLabel::openInBrowser_)
        .Field("onClick", &LinkLabel::onClick_);
    Register<EventTrigger>("EventTrigger").Field("triggers", &EventTrigger::triggers_);
    // Padding and childAlignment come from the LayoutGroup base; the other six entries are the
    // grid's own.
    Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &LayoutGroup::padding_)
        .Field("childAlignment", &LayoutGroup::childAlignment_)
        .Field("cellSize", &GridLayoutGroup::cellSize_)
        .Field("spacing", &GridLayoutGroup::spacing_)
        .Field("startCorner", &GridLayoutGroup::startCorner_)
        .Field("startAxis", &GridLayoutGroup::startAxis_)
        .Field("constraint", &GridLayoutGroup::constraint_)
        .Field("constraintCount", &GridLayoutGroup::constraintCount_);
    // The progress of a tween, kept in run_, is not listed, so a file describes how a tween runs
    // but not how far it has got. Play and PlayReverse can be called by name; Stop, which takes an
    // argument, has no entry.
    Register<UiTween>("UiTween")
        .Field("effect", &UiTween::effect)
        .Field("from", &UiTween::from)
        .Field("to", &UiTween::to)
        .Field("slideOffset", &UiTween::slideOffset)
        .Field("duration", &UiTween::duration)
        .Field("delay", &UiTween::delay)
        .Field("ease", &UiTween::ease)
        .Field("loop", &UiTween::loop)
        .Field("unscaledTime", &UiTween::unscaledTime)
        .Field("playOnEnable", &UiTween::playOnEnable)
        .Field("onComplete", &UiTween::onComplete_)
        .Message("Play", &UiTween::Play)
        .Message("PlayReverse", &UiTween::PlayReverse);

    // Ties both extensions to the Font type. The loader gets the full path, from which the file is
    // read, and the resource name, which becomes the font's name; it ignores the World.
    Resources::RegisterLoader(typeid(Font), {".ttf", ".otf"},
                              [](World&, const std::string& full, const std::string& res) {
                                  std::unique_ptr<Font> font = Font::Load(full);
                                  // Load can give null, and then there is nothing to name. The
                                  // result below then carries null in both places, and nothing is
                                  // thrown here.
                                  if (font) {
                                      font->name(res);
                                  }
                                  // Taken before the move, since font is empty afterwards and
                                  // font.get() in the braces below would give null. The pointer
                                  // raw does not own the font; ownership passes to the
                                  // LoadedAsset.
                                  Object* raw = font.get();
                                  return LoadedAsset{std::move(font), raw};
                              });
}

}  // namespace engine
