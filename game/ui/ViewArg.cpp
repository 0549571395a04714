/*
 * Turns a payload into text and reads it back. ReadBool and ReadInt parse that text whatever the
 * stored kind, so a member name that spells the wanted value is read too, while ReadColor asks for
 * the kind.
 */
#include "game/ui/ViewArg.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is defined for unsigned char values and EOF, so a negative char must be cast
        // first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view ViewArg::Text() const {
    switch (kind_) {
        case Kind::None:
            return {};
        case Kind::Bool:
            return bool_ ? "True" : "False";
        case Kind::Name:
            return name_;
        case Kind::Int: {
            // An int takes at most 11 characters and fits uncut. The view returned points into
            // this object and must not outlive it.
            auto r = fmt::format_to_n(text_, sizeof text_ - 1, "{}", int_);
            return {text_, r.size};
        }
        case Kind::Color: {
            auto r =
                fmt::format_to_n(text_, sizeof text_ - 1, "RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})",
                                 color_.r, color_.g, color_.b, color_.a);
            return {text_, r.size};
        }
    }
    return {};
}

std::optional<bool> ViewArg::ReadBool() const {
    const std::string_view t = Text();
    if (SameIgnoringCase(t, "True")) {
        return true;
    }
    if (SameIgnoringCase(t, "False")) {
        return false;
    }
    return std::nullopt;
}

std::optional<int> ViewArg::ReadInt() const {
    const std::string_view t = Text();
    int n = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole text must be the number: "12" gives 12, while "12x" stops early and gives nothing,
    // as does a value beyond int.
    if (t.empty() || ec != std::errc{} || ptr != t.data() + t.size()) {
        return std::nullopt;
    }
    return n;
}

std::optional<engine::Color> ViewArg::ReadColor() const {
    if (kind_ != Kind::Color) {
        return std::nullopt;
    }
    return color_;
}
