// Immediate-mode UI: components deriving from GuiBehaviour get OnGUI() once per frame after
// the cameras and the canvases drew, and draw and test buttons there with GUI:: calls in screen
// pixels with the origin at the top left.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

namespace engine {

class InputState;
class Texture;
class UiDrawList;
class UiSystem;

/// The immediate-mode pass of a component.
class IOnGUI {
public:
    virtual ~IOnGUI() = default;
    virtual void OnGUI() = 0;
};

/// A behaviour with an immediate-mode pass. It joins its world's pass when it is created and
/// leaves when it is destroyed; OnGUI runs only while it is active and enabled, so derived
/// classes are free to override every lifecycle hook.
class GuiBehaviour : public Behaviour, public IOnGUI {
public:
    GuiBehaviour();
    GuiBehaviour(const GuiBehaviour& other);
    ~GuiBehaviour() override;

private:
    friend class UiSystem;
    UiSystem* ui_ = nullptr;
};

class GUI {
public:
    /// Draws the texture over the rectangle (nothing for null: an invisible button); true when
    /// a touch that began inside it was lifted inside it this frame (the first button called
    /// for a tap takes it).
    static bool Button(Rect position, Texture* image);
    static void DrawTexture(Rect position, Texture* image);
    /// A colour multiplying what GUI draws (white by default, reset every frame).
    static Color color();
    static void color(Color c);
};

/// The per-world state behind GUI: this frame's taps and the drawing of the pass.
class ImmediateGui {
public:
    ImmediateGui();
    /// Turns this frame's lifted touches into taps; once per frame before the pass.
    void CollectTaps(const InputState& input, float screenHeight);
    void BeginPass(UiDrawList& list, float screenHeight);
    void EndPass();
    bool inPass() const { return list_ != nullptr; }

    bool Button(Rect position, Texture* image);
    void DrawTexture(Rect position, Texture* image);
    Color color = Color::white();

private:
    struct Tap {
        Vector2 down;  ///< top-left origin
        Vector2 up;
        bool used = false;
    };
    struct Down {
        int id = 0;
        Vector2 at;
        bool used = false;
    };
    std::vector<Tap> taps_;
    std::array<Down, 16> downs_{};
    UiDrawList* list_ = nullptr;
    float screenHeight_ = 0.0f;
    bool warned_ = false;
};

}  // namespace engine
