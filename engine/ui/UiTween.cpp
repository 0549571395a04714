/*
 * Animates one effect (fade, pop or slide) of a UI object over time. Start records the resting
 * scale and position and shows the first pose, Update turns elapsed time into progress, Evaluate
 * bends that by the ease, and Apply writes the result to the object. Fade, Pop and Slide add a
 * component, fill in its fields and then play it.
 */
#include "engine/ui/UiTween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float UiTween::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: both formulas give 0.5 there. For t = 0.75 the second gives
            // -1 + 2.5 * 0.75 = 0.875.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::OutBack: {
            // Overshoots a little past the end and settles: the "pop" of a panel.
            const float c1 = 1.70158f;
            const float c3 = c1 + 1.0f;
            float u = t - 1.0f;
            // At t = 0.5, u = -0.5 and the result is about 1.09, so callers must cope with values
            // above 1.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

void UiTween::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void UiTween::Play() {
    Start(false);
}

void UiTween::PlayReverse() {
    Start(true);
}

void UiTween::Start(bool reverse) {
    Run& r = run_.value;
    // Captured once only. A replay in mid-run would otherwise take the half-animated scale or
    // position as the new rest.
    if (!r.captured) {
        r.baseScale = transform()->localScale();
        if (auto* rt = GetComponent<RectTransform>()) {
            r.rest = rt->anchoredPosition();
        }
        r.captured = true;
    }
    r.playing = true;
    r.reverse = reverse;
    r.elapsed = 0.0f;
    // Applied at once, so the object shows its starting pose during the delay too.
    Apply(Evaluate(ease, reverse ? 1.0f : 0.0f));
}

void UiTween::Stop(bool jumpToEnd) {
    Run& r = run_.value;
    // Jumping does nothing if the tween is not playing, and onComplete_ is not invoked either way.
    if (r.playing && jumpToEnd) {
        Apply(Evaluate(ease, r.reverse ? 0.0f : 1.0f));
    }
    r.playing = false;
}

void UiTween::Update() {
    Run& r = run_.value;
    if (!r.playing) {
        return;
    }
    r.elapsed += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = duration > 0.0f ? (r.elapsed - delay) / duration : 1.0f;
    if (t < 0.0f) {
        return;  // still waiting for the delay
    }
    bool done = false;
    if (t >= 1.0f) {
        // At t = 1.25 Repeat continues from 0.25, while PingPong is on its way back at 0.75.
        switch (loop) {
            case Loop::Once:
                t = 1.0f;
                done = true;
                break;
            case Loop::Repeat:
                t = std::fmod(t, 1.0f);
                break;
            case Loop::PingPong:
                t = Mathf::PingPong(t, 1.0f);
                break;
        }
    }
    // Reverse runs the same curve backwards, so OutBack overshoots near the start instead of the
    // end.
    float p = r.reverse ? 1.0f - t : t;
    Apply(Evaluate(ease, p));
    if (done) {
        // Cleared before the call so that a listener can start the tween again. A listener may
        // also destroy this object, so nothing is touched afterwards.
        r.playing = false;
        onComplete_.Invoke();
    }
}

void UiTween::Apply(float e) {
    Run& r = run_.value;
    switch (effect) {
        case Effect::Fade: {
            // Clamped because an overshooting ease can push alpha past 1.
            float a = Mathf::Clamp01(Mathf::LerpUnclamped(from, to, e));
            if (auto* group = GetComponent<CanvasGroup>()) {
                group->alpha(a);
            } else if (auto* g = GetComponent<Graphic>()) {
                Color c = g->color();
                c.a = a;
                g->color(c);
            }
            break;
        }
        case Effect::Pop: {
            float s = Mathf::LerpUnclamped(from, to, e);
            transform()->localScale({r.baseScale.x * s, r.baseScale.y * s, r.baseScale.z});
            break;
        }
        case Effect::Slide:
            if (auto* rt = GetComponent<RectTransform>()) {
                // The offset shrinks to nothing: with (100, 0) and e = 0.25 the object is 75 right
                // of its rest.
                rt->anchoredPosition(r.rest + slideOffset * (1.0f - e));
            }
            break;
    }
}

UiTween* UiTween::Fade(GameObject& go, float fromAlpha, float toAlpha, float seconds,
                       bool unscaled) {
    auto* t = go.AddComponent<UiTween>();
    t->effect = Effect::Fade;
    t->from = fromAlpha;
    t->to = toAlpha;
    t->duration = seconds;
    t->unscaledTime = unscaled;
    // Comes after the fields are set, because Start applies the first pose immediately.
    t->Play();
    return t;
}

UiTween* UiTween::Pop(GameObject& go, float fromScale, float toScale, float seconds,
                      bool unscaled) {
    auto* t = go.AddComponent<UiTween>();
    t->effect = Effect::Pop;
    t->from = fromScale;
    t->to = toScale;
    t->duration = seconds;
    t->ease = Ease::OutBack;
    t->unscaledTime = unscaled;
    t->Play();
    return t;
}

UiTween* UiTween::Slide(GameObject& go, Vector2 offset, float seconds, bool unscaled) {
    auto* t = go.AddComponent<UiTween>();
    t->effect = Effect::Slide;
    t->slideOffset = offset;
    t->duration = seconds;
    t->unscaledTime = unscaled;
    t->Play();
    return t;
}

}  // namespace engine
