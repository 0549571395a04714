// ViewArg: the optional payload of a screen event (a press state, a camera, a level number, a
// colour), carried from a view to its presenter beside the event's member name. Presenters read
// booleans, numbers and enumeration members back from its text, and a colour as it is.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math/Color.h"
#include "game/ui/ScreenEnum.h"

class ViewArg {
public:
    /// No payload.
    ViewArg() = default;
    ViewArg(bool value) : kind_(Kind::Bool), bool_(value) {}
    ViewArg(int value) : kind_(Kind::Int), int_(value) {}
    ViewArg(engine::Color value) : kind_(Kind::Color), color_(value) {}
    /// An enumeration member, carried by its name.
    template <ScreenEnum E>
    static ViewArg Member(E value) {
        ViewArg a;
        a.kind_ = Kind::Name;
        a.name_ = EnumText(value);
        return a;
    }

    bool empty() const { return kind_ == Kind::None; }

    /// The payload as text: "True"/"False", a decimal number, a member name, a colour as
    /// "RGBA(r, g, b, a)"; empty without one. The text lives in this payload's own buffer.
    std::string_view Text() const;

    /// The payload's text read as a boolean ("True"/"False", any case).
    std::optional<bool> ReadBool() const;
    /// The payload's text read as a whole number.
    std::optional<int> ReadInt() const;
    /// The payload's text read as a member of E (its name, or its number).
    template <ScreenEnum E>
    std::optional<E> ReadEnum() const {
        return ParseEnum<E>(Text());
    }
    /// A colour payload as it was sent; nothing for any other kind.
    std::optional<engine::Color> ReadColor() const;

private:
    enum class Kind { None, Bool, Int, Name, Color };

    Kind kind_ = Kind::None;
    bool bool_ = false;
    int int_ = 0;
    engine::Color color_;
    std::string_view name_;
    mutable char text_[64] = {};
};
