// UiTween: a small animation of a panel or widget — fade (canvas group alpha, or the graphic's
// alpha), pop (scale) or slide (from an offset back to its place) — eased, once, repeating or
// back and forth, on scaled or unscaled time (unscaled runs while the game is paused).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/ui/Transient.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UiTween final : public Behaviour {
public:
    enum class Effect { Fade, Pop, Slide };
    enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };
    enum class Loop { Once, Repeat, PingPong };

    void OnEnable() override;
    void Update() override;

    /// Starts from the beginning (from `from` towards `to`).
    void Play();
    /// Plays backwards, from `to` to `from` (a fade out of a fade in, for instance).
    void PlayReverse();
    /// Stops; optionally showing the end state first.
    void Stop(bool jumpToEnd = false);
    bool isPlaying() const { return run_.value.playing; }

    Effect effect = Effect::Fade;
    float from = 0.0f;  ///< alpha (fade) or scale factor (pop)
    float to = 1.0f;
    Vector2 slideOffset{0.0f, -100.0f};  ///< where a slide starts, relative to its place
    float duration = 0.3f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    Loop loop = Loop::Once;
    bool unscaledTime = true;
    bool playOnEnable = false;
    UiEvent<>& onComplete() { return onComplete_; }

    /// Adds a tween to `go` and plays it.
    static UiTween* Fade(GameObject& go, float from, float to, float duration,
                         bool unscaledTime = true);
    static UiTween* Pop(GameObject& go, float fromScale, float toScale, float duration,
                        bool unscaledTime = true);
    static UiTween* Slide(GameObject& go, Vector2 offset, float duration, bool unscaledTime = true);

    /// The eased value of `t` in 0..1.
    static float Evaluate(Ease ease, float t);

private:
    friend void RegisterUiTypes();
    void Start(bool reverse);
    void Apply(float eased);

    UiEvent<> onComplete_;
    struct Run {
        bool playing = false;
        bool reverse = false;
        bool captured = false;
        float elapsed = 0.0f;
        Vector3 baseScale = Vector3::one();
        Vector2 rest;
    };
    Transient<Run> run_;
};

}  // namespace engine
