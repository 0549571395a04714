// UiSystem: the UI of one world. At the start of each frame it lays the canvases out and routes
// the frame's touches through the event system; after the cameras it builds the frame's draw
// list from every visible graphic in canvas order and hierarchy order, runs the immediate-mode
// pass, and hands the list to the renderer's overlay. Without a renderer (headless runs) the
// same work happens in Render(), minus the GPU. Install it with InstallUi after InstallInput;
// it publishes itself as the world's UiSystem service. Destroy it before its world.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class Font;
class Graphic;
class InputManager;
class RectTransform;
class Transform;
class World;

struct UiOptions {
    /// A TrueType file for the default font; empty: DejaVu Sans (assets/Fonts, then the system).
    std::string fontPath;
};

class UiSystem final : public EngineSystem, public IOverlayPass {
public:
    /// One graphic of this frame's draw order with what its ancestors add to it.
    struct Entry {
        Graphic* graphic = nullptr;  ///< null once disabled or destroyed during the frame
        int canvas = 0;              ///< index into roots()
        float alpha = 1.0f;          ///< canvas groups above it
        bool blocksRaycasts = true;
        std::optional<Rect> clip;  ///< masks above it, screen pixels
    };

    UiSystem(World& world, UiOptions options = {});
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The current world's UI, or null.
    static UiSystem* Current();

    World& world() { return world_; }
    EventSystem& eventSystem() { return events_; }
    ImmediateGui& gui() { return gui_; }
    /// The font of texts without one; loaded on first use.
    Font* defaultFont();

    // Registration by the components.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(GuiBehaviour& gui);
    void Unregister(GuiBehaviour& gui);
    /// Drops a graphic from this frame's lists (it was disabled or destroyed).
    void Forget(const Graphic* graphic);

    // The frame.
    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    void BeforeSceneUnload() override;
    void WorldEnding() override;
    void DrawOverlay(Draw2D& draw, int screenWidth, int screenHeight) override;

    /// Lays every canvas out and rebuilds the draw order.
    void Layout();
    /// Layout, draw list and immediate-mode pass, once per frame.
    void PrepareFrame();

    const UiDrawList& drawList() const { return drawList_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<Canvas*>& roots() const { return roots_; }
    Vector2 screenSize() const { return screen_; }

    /// The topmost raycast target under a screen point (gameObject null when none).
    RaycastResult Raycast(Vector2 screenPoint) const;
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    /// Where a player would touch the visible object of that name (its centre), preferring
    /// one that is not covered by another target; for key bindings and input scripts.
    bool LocateButton(std::string_view name, Vector2& screenPosition);

private:
    friend std::unique_ptr<UiSystem> InstallUi(World& world, UiOptions options);
    void Visit(RectTransform& rt, int canvas, float alpha, bool blocks, std::optional<Rect> clip);
    void VisitChildren(Transform& parent, const Rect& parentRect, int canvas, float alpha,
                       bool blocks, const std::optional<Rect>& clip);
    void BuildDrawList();
    void RunGuiPass();
    void ConnectInput();
    void ConnectRenderer();
    bool Hits(const Entry& e, Vector2 p) const;

    World& world_;
    bool worldEnded_ = false;
    UiOptions options_;
    EventSystem events_;
    ImmediateGui gui_;
    std::unique_ptr<Font> font_;
    bool fontTried_ = false;

    std::vector<Canvas*> canvases_;  ///< registration order; null entries are free
    std::vector<Canvas*> roots_;     ///< this frame's root canvases by sorting order
    std::vector<Entry> entries_;
    std::vector<GuiBehaviour*> guis_;
    UiDrawList drawList_;
    Vector2 screen_;

    InputManager* input_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::int64_t preparedFrame_ = -1;
    std::int64_t layoutFrame_ = -1;
    int guiDepth_ = 0;
};

/// Creates the UI of `world`, registers it as a frame system and as the UiSystem service,
/// hooks it to the world's input and renderer, and returns it; the caller owns it.
std::unique_ptr<UiSystem> InstallUi(World& world, UiOptions options = {});

}  // namespace engine
