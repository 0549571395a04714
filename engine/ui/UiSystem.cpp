/*
 * Runs the UI frame of one world. BeginFrame lays out the canvases before it processes input, so
 * Raycast answers from this frame's positions; PrepareFrame later lays out again, fills the draw
 * list and runs the OnGUI pass, once per frame number. Layout walks each root canvas depth first
 * and appends its active graphics to entries_, back to front; BuildDrawList reads that list
 * forwards and the raycasts read it backwards. Entries hold raw pointers and an index into roots_,
 * so a canvas or graphic that goes away mid-frame is nulled in place, not erased.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// No first rectangle means no clip yet, so b is the result. Disjoint rectangles give an empty one,
// not a negative size: x ranges 0..10 and 20..30 give x0 = 20 and x1 = max(20, 10) = 20.
std::optional<Rect> Intersect(std::optional<Rect> a, const Rect& b) {
    if (!a) {
        return b;
    }
    float x0 = std::max(a->xMin(), b.xMin());
    float y0 = std::max(a->yMin(), b.yMin());
    float x1 = std::max(x0, std::min(a->xMax(), b.xMax()));
    float y1 = std::max(y0, std::min(a->yMax(), b.yMax()));
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

UiSystem::UiSystem(World& world, UiOptions options)
    : world_(world), options_(std::move(options)), events_(*this) {
    canvases_.reserve(16);
    roots_.reserve(16);
    entries_.reserve(256);
    guis_.reserve(16);
    // Canvases and immediate-mode components made before the UI existed join now.
    world.ForEachObject([this](const GameObject& go) {
        for (const auto& c : go.components()) {
            if (auto* canvas = dynamic_cast<Canvas*>(c.get());
                canvas && canvas->isActiveAndEnabled()) {
                Register(*canvas);
            }
            // Unlike canvases, these join even while disabled, because RunGuiPass checks the
            // active state on each pass. The ui_ test matters: Register(GuiBehaviour&) does not
            // look for duplicates, and a second entry would run OnGUI twice.
            if (auto* g = dynamic_cast<GuiBehaviour*>(c.get()); g && !g->ui_) {
                g->ui_ = this;
                Register(*g);
            }
        }
    });
}

UiSystem::~UiSystem() {
    WorldEnding();
}

// Runs once, whether the world or the destructor calls it first. The input and renderer pointers
// are used only if the world still publishes the same objects, since either may have been replaced
// or destroyed since the last connect.
void UiSystem::WorldEnding() {
    if (worldEnded_) {
        return;
    }
    worldEnded_ = true;
    for (GuiBehaviour* g : guis_) {
        if (g) {
            g->ui_ = nullptr;
        }
    }
    world_.RemoveSystem(this);
    if (world_.GetService<UiSystem>() == this) {
        world_.SetService<UiSystem>(nullptr);
    }
    if (input_ && world_.GetService<InputManager>() == input_) {
        input_->SetButtonLocator(nullptr);
    }
    if (renderer_ && world_.GetService<Renderer>() == renderer_) {
        renderer_->RemoveOverlay(this);
    }
}

UiSystem* UiSystem::Current() {
    return World::HasCurrent() ? World::Current().GetService<UiSystem>() : nullptr;
}

Font* UiSystem::defaultFont() {
    if (!fontTried_) {
        // Set before loading, so the files are tried once and later calls return the cached
        // result.
        fontTried_ = true;
        font_ = options_.fontPath.empty() ? Font::LoadDefault(world_.assetsDir())
                                          : Font::Load(options_.fontPath);
        if (!font_) {
            Log::Warning("UI: no usable font; using the built-in bitmap font");
            font_ = Font::Builtin();
        }
    }
    return font_.get();
}

void UiSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    // The slot stays, because Entry::canvas is an index into roots_; erasing it would make the
    // entries of later canvases point at the wrong root.
    std::replace(roots_.begin(), roots_.end(), &canvas, static_cast<Canvas*>(nullptr));
}

void UiSystem::Register(GuiBehaviour& gui) {
    guis_.push_back(&gui);
}

void UiSystem::Unregister(GuiBehaviour& gui) {
    // During the OnGUI pass erasing would shift the later elements under RunGuiPass's index and
    // skip one, so the slot is nulled and the pass removes it at the end.
    if (guiDepth_ > 0) {
        std::replace(guis_.begin(), guis_.end(), &gui, static_cast<GuiBehaviour*>(nullptr));
    } else {
        std::erase(guis_, &gui);
    }
}

void UiSystem::Forget(const Graphic* graphic) {
    // The index may date from an earlier layout, so it counts only if that entry still holds this
    // graphic.
    int i = graphic->drawIndex();
    if (i >= 0 && static_cast<size_t>(i) < entries_.size() &&
        entries_[static_cast<size_t>(i)].graphic == graphic) {
        entries_[static_cast<size_t>(i)].graphic = nullptr;
    }
}

void UiSystem::ConnectInput() {
    auto* in = world_.GetService<InputManager>();
    // The locator captures this, which is why WorldEnding takes it out again.
    if (in != input_) {
        input_ = in;
        if (in) {
            in->SetButtonLocator(
                [this](std::string_view name, Vector2& at) { return LocateButton(name, at); });
        }
    }
}

void UiSystem::ConnectRenderer() {
    // Joining is idempotent and cheap, and a replacement renderer (perhaps at the address of
    // the one that went away, taking its overlay list with it) gets the UI all the same.
    renderer_ = world_.GetService<Renderer>();
    if (renderer_) {
        renderer_->AddOverlay(this);
    }
}

void UiSystem::BeginFrame() {
    ConnectInput();
    ConnectRenderer();
    // LocateButton may already have laid out this frame. PrepareFrame does not make this check: it
    // lays out again to pick up what changed after input was handled.
    if (layoutFrame_ != world_.time().frameCount) {
        Layout();
    }
    if (input_) {
        input_->EnsureFrame();
        const InputState& state = input_->state();
        events_.Process(state, static_cast<float>(world_.time().unscaledTime));
        gui_.CollectTaps(state, screen_.y);
    }
}

void UiSystem::Render() {
    ConnectRenderer();
    // With a renderer the work waits for DrawOverlay; without one nothing would call that, so the
    // frame is prepared here.
    if (!renderer_) {
        PrepareFrame();
    }
}

void UiSystem::EndFrame() {
    PrepareFrame();  // when the renderer skipped its overlays this frame
}

void UiSystem::BeforeSceneUnload() {
    events_.Reset();
}

void UiSystem::DrawOverlay(Draw2D& draw, int, int) {
    // Does the work on the first call of a frame; a further call in the same frame submits the
    // same list again.
    PrepareFrame();
    drawList_.Submit(draw);
}

void UiSystem::PrepareFrame() {
    std::int64_t frame = world_.time().frameCount;
    if (preparedFrame_ == frame) {
        return;
    }
    // Marked before the work starts, so a call from inside it, such as from an OnGUI, returns at
    // once instead of recursing.
    preparedFrame_ = frame;
    Layout();
    BuildDrawList();
    RunGuiPass();
}

void UiSystem::Layout() {
    layoutFrame_ = world_.time().frameCount;
    screen_ = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    roots_.clear();
    entries_.clear();
    for (Canvas* c : canvases_) {
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) {
            roots_.push_back(c);
        }
    }
    // Insertion sort: stable, and it allocates nothing.
    for (size_t i = 1; i < roots_.size(); ++i) {
        Canvas* c = roots_[i];
        size_t j = i;
        // The strict comparison keeps equal orders in registration order: A(2), B(0), C(0) becomes
        // B, C, A.
        while (j > 0 && roots_[j - 1]->sortingOrder() > c->sortingOrder()) {
            roots_[j] = roots_[j - 1];
            --j;
        }
        roots_[j] = c;
    }
    for (size_t i = 0; i < roots_.size(); ++i) {
        Canvas* c = roots_[i];
        float scale = c->scaleFactor();
        if (auto* scaler = c->GetComponent<CanvasScaler>();
            scaler && scaler->isActiveAndEnabled()) {
            scale = scaler->ComputeScale(screen_);
            // Stored on the canvas because BuildDrawList later asks for meshes at
            // c->scaleFactor(), which has to match the scale used for layout.
            c->scaleFactor(scale);
        }
        RectTransform* rt = c->rectTransform();
        if (!rt) {
            continue;
        }
        rt->DriveAsRoot(screen_, scale);
        Visit(*rt, static_cast<int>(i), 1.0f, true, std::nullopt);
    }
}

// Alpha, blocks and clip are passed by value, so what a node changes reaches its own graphic and
// its descendants but not its siblings.
void UiSystem::Visit(RectTransform& rt, int canvas, float alpha, bool blocks,
                     std::optional<Rect> clip) {
    const RectTransform::Parts& parts = rt.parts();
    // The layout group goes first, before VisitChildren resolves the children against this
    // rectangle.
    if (parts.layout && parts.layout->isActiveAndEnabled()) {
        parts.layout->SetLayout(rt);
    }
    if (CanvasGroup* g = parts.group; g && g->isActiveAndEnabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
        // starts again from its own value, and the same goes for blocking.
        alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
    }
    if (parts.mask && parts.mask->isActiveAndEnabled()) {
        // Done before the entry is added, so a mask also clips the graphic on its own object.
        // Nested masks can only shrink the clip.
        clip = Intersect(clip, rt.WorldRect());
    }
    if (Graphic* g = parts.graphic; g && g->isActiveAndEnabled()) {
        // Forget uses this index to find the entry without a search. Adding the parent before its
        // children puts it behind them.
        g->drawIndex(static_cast<int>(entries_.size()));
        entries_.push_back({g, canvas, alpha, blocks, clip});
    }
    VisitChildren(*rt.transform(), rt.rect(), canvas, alpha, blocks, clip);
}

void UiSystem::VisitChildren(Transform& parent, const Rect& parentRect, int canvas, float alpha,
                             bool blocks, const std::optional<Rect>& clip) {
    for (Transform* child : parent.children()) {
        GameObject* go = child->gameObject();
        if (!go->activeInHierarchy()) {
            continue;
        }
        if (auto* crt = RectTransform::Of(go)) {
            crt->UpdateLayout(parentRect);
            Visit(*crt, canvas, alpha, blocks, clip);
        } else {
            // A plain grouping object: its children are placed in the rectangle above it.
            VisitChildren(*child, parentRect, canvas, alpha, blocks, clip);
        }
    }
}

void UiSystem::BuildDrawList() {
    drawList_.Clear();
    Vector2 p[4];
    Vector2 uv[4];
    Color col[4];
    for (const Entry& e : entries_) {
        Graphic* g = e.graphic;
        Canvas* c = static_cast<size_t>(e.canvas) < roots_.size()
                        ? roots_[static_cast<size_t>(e.canvas)]
                        : nullptr;
        if (!g || !c) {
            continue;
        }
        const UiMesh& mesh = g->GetMesh(c->scaleFactor());
        const auto& v = mesh.vertices();
        if (v.empty()) {
            continue;
        }
        Color base = g->color() * g->CurrentTint();
        // Group alpha scales the graphic's own: 0.8 under a group of 0.5 draws at 0.4. At zero the
        // quads are skipped, but the entry stays, and Hits does not look at this alpha.
        base.a *= e.alpha;
        if (base.a <= 0.0f) {
            continue;
        }
        // Local z = 0 to screen: only the 2D affine part of the placement matters.
        const glm::mat4& m = g->transform()->localToWorldMatrix().m;
        const float a = m[0][0], b = m[0][1], c2 = m[1][0], d = m[1][1], tx = m[3][0], ty = m[3][1];
        Texture* texture = g->mainTexture();
        drawList_.SetScissor(e.clip);
        for (size_t q = 0; q + 4 <= v.size(); q += 4) {
            for (size_t k = 0; k < 4; ++k) {
                const UiVertex& src = v[q + k];
                // With scale 2 and translation (100, 50), a = d = 2 and b = c2 = 0, so the local
                // point (10, 5) lands at (120, 60).
                p[k] = {a * src.position.x + c2 * src.position.y + tx,
                        b * src.position.x + d * src.position.y + ty};
                uv[k] = src.uv;
                col[k] = src.color * base;
            }
            drawList_.AddQuad(p, uv, col, texture);
        }
    }
}

void UiSystem::RunGuiPass() {
    // Has to follow BuildDrawList, which clears the list this pass is given.
    gui_.BeginPass(drawList_, screen_.y);
    ++guiDepth_;
    // Indexed, with the size read again each turn, because OnGUI may register components and
    // reallocate guis_; those added run later in this same pass.
    for (size_t i = 0; i < guis_.size(); ++i) {
        GuiBehaviour* g = guis_[i];
        GameObject* go = g ? g->gameObject() : nullptr;
        if (go && !go->isAsset() && g->isActiveAndEnabled()) {
            g->OnGUI();
        }
    }
    --guiDepth_;
    gui_.EndPass();
    std::erase(guis_, static_cast<GuiBehaviour*>(nullptr));
}

bool UiSystem::Hits(const Entry& e, Vector2 p) const {
    const Graphic* g = e.graphic;
    return g && e.blocksRaycasts && g->raycastTarget() && g->isActiveAndEnabled() &&
           static_cast<size_t>(e.canvas) < roots_.size() && roots_[static_cast<size_t>(e.canvas)] &&
           (!e.clip || e.clip->Contains(p)) && g->Raycast(p);
}

RaycastResult UiSystem::Raycast(Vector2 p) const {
    // Backwards, since the last entry is drawn on top. The returned index is the position in
    // entries_, and -1 means no hit.
    for (size_t i = entries_.size(); i-- > 0;) {
        const Entry& e = entries_[i];
        if (Hits(e, p)) {
            return {e.graphic->gameObject(), p,
                    roots_[static_cast<size_t>(e.canvas)]->sortingOrder(), static_cast<int>(i)};
        }
    }
    return {nullptr, p, 0, -1};
}

void UiSystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) const {
    // Results run from the topmost target to the lowest; what the caller left in out is dropped.
    out.clear();
    for (size_t i = entries_.size(); i-- > 0;) {
        const Entry& e = entries_[i];
        if (Hits(e, p)) {
            out.push_back({e.graphic->gameObject(), p,
                           roots_[static_cast<size_t>(e.canvas)]->sortingOrder(),
                           static_cast<int>(i)});
        }
    }
}

bool UiSystem::LocateButton(std::string_view name, Vector2& at) {
    // May be called before BeginFrame has laid out this frame, when entries_ would still hold the
    // previous one.
    if (layoutFrame_ != world_.time().frameCount) {
        Layout();
    }
    bool found = false;
    for (const Entry& e : entries_) {
        Graphic* g = e.graphic;
        GameObject* go = g ? g->gameObject() : nullptr;
        if (!go || go->name() != name || !go->activeInHierarchy()) {
            continue;
        }
        const RectTransform* rt = g->rectTransform();
        Vector3 w =
            g->transform()->TransformPoint({rt->rect().center().x, rt->rect().center().y, 0});
        Vector2 c{w.x, w.y};
        // A centre that is off screen or masked out cannot be touched, so it does not serve even
        // as the fallback.
        if (c.x < 0 || c.y < 0 || c.x > screen_.x || c.y > screen_.y ||
            (e.clip && !e.clip->Contains(c))) {
            continue;
        }
        GameObject* top = Raycast(c).gameObject.get();
        // A child on top, such as a label over its button, counts as the object itself.
        if (top && (top == go || top->transform()->IsChildOf(*go->transform()))) {
            at = c;
            return true;  // visible and uncovered
        }
        // Keeps the first covered match in case no uncovered one of that name turns up.
        if (!found) {
            at = c;
            found = true;
        }
    }
    return found;
}

std::unique_ptr<UiSystem> InstallUi(World& world, UiOptions options) {
    auto ui = std::make_unique<UiSystem>(world, std::move(options));
    // The world gets a plain pointer while the caller owns the object, so the destructor has to
    // deregister it. Connecting right away makes the button locator available before the first
    // BeginFrame.
    world.AddSystem(ui.get());
    world.SetService<UiSystem>(ui.get());
    ui->ConnectInput();
    ui->ConnectRenderer();
    return ui;
}

}  // namespace engine
