/*
 * Gives components an immediate-mode pass for drawing textures and testing buttons. The static GUI
 * calls forward to the ImmediateGui of the current UiSystem and do nothing without one. Each frame
 * CollectTaps must run first, then BeginPass, the components' calls and EndPass. Touches being
 * held are remembered between frames, while finished taps last for one frame.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine {

GuiBehaviour::GuiBehaviour() {
    // The system is remembered so that the destructor leaves the one joined here, even if another
    // is current by then.
    if ((ui_ = UiSystem::Current())) {
        ui_->Register(*this);
    }
}

// A copy must register itself; it doesn't take over the other's ui_.
GuiBehaviour::GuiBehaviour(const GuiBehaviour& other) : Behaviour(other), IOnGUI(other) {
    if ((ui_ = UiSystem::Current())) {
        ui_->Register(*this);
    }
}

GuiBehaviour::~GuiBehaviour() {
    if (ui_) {
        ui_->Unregister(*this);
    }
}

namespace {

ImmediateGui* Pass() {
    UiSystem* ui = UiSystem::Current();
    return ui ? &ui->gui() : nullptr;
}

}  // namespace

bool GUI::Button(Rect position, Texture* image) {
    ImmediateGui* g = Pass();
    return g && g->Button(position, image);
}

void GUI::DrawTexture(Rect position, Texture* image) {
    if (ImmediateGui* g = Pass()) {
        g->DrawTexture(position, image);
    }
}

Color GUI::color() {
    ImmediateGui* g = Pass();
    return g ? g->color : Color::white();
}

void GUI::color(Color c) {
    if (ImmediateGui* g = Pass()) {
        g->color = c;
    }
}

ImmediateGui::ImmediateGui() {
    taps_.reserve(16);
}

// Touches count y from the bottom, GUI from the top: on a screen 800 high, y = 100 becomes 700.
void ImmediateGui::CollectTaps(const InputState& input, float screenHeight) {
    taps_.clear();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        Vector2 at{t.position.x, screenHeight - t.position.y};
        if (t.phase == TouchPhase::Began) {
            // A touch that begins while all slots are taken is not recorded and never becomes a
            // tap.
            for (Down& d : downs_) {
                if (!d.used) {
                    d = {t.fingerId, at, true};
                    break;
                }
            }
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            for (Down& d : downs_) {
                if (d.used && d.id == t.fingerId) {
                    // A cancelled touch frees its slot without making a tap.
                    if (t.phase == TouchPhase::Ended) {
                        taps_.push_back({d.at, at, false});
                    }
                    d.used = false;
                }
            }
        }
    }
}

void ImmediateGui::BeginPass(UiDrawList& list, float screenHeight) {
    list_ = &list;
    screenHeight_ = screenHeight;
    // A colour set in one pass must not leak into the next.
    color = Color::white();
    list.SetScissor(std::nullopt);
}

void ImmediateGui::EndPass() {
    list_ = nullptr;
}

bool ImmediateGui::Button(Rect position, Texture* image) {
    DrawTexture(position, image);
    if (!list_) {
        return false;
    }
    auto inside = [&](Vector2 p) {
        return p.x >= position.xMin() && p.x <= position.xMax() && p.y >= position.yMin() &&
               p.y <= position.yMax();
    };
    // Each call consumes at most one tap. Edges are inclusive, so a tap on an edge shared by two
    // buttons goes to whichever is called first.
    for (Tap& t : taps_) {
        if (!t.used && inside(t.down) && inside(t.up)) {
            t.used = true;
            return true;
        }
    }
    return false;
}

void ImmediateGui::DrawTexture(Rect r, Texture* image) {
    if (!list_) {
        if (!warned_) {
            Log::Warning("GUI: drawing outside OnGUI is ignored");
            warned_ = true;
        }
        return;
    }
    if (!image) {
        return;  // an invisible button, or nothing to show
    }
    // Top-left origin in, bottom-left origin out.
    float y0 = screenHeight_ - r.yMax();
    float y1 = screenHeight_ - r.yMin();
    const Vector2 p[4] = {{r.xMin(), y0}, {r.xMin(), y1}, {r.xMax(), y1}, {r.xMax(), y0}};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Color c[4] = {color, color, color, color};
    list_->AddQuad(p, uv, c, image);
}

}  // namespace engine
