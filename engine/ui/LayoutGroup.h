// LayoutGroup: a component that places its object's children (the UI system calls it before it
// lays the children out). GridLayoutGroup puts them in a grid of equal cells — the level tiles.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

/// Space kept free inside the edges of a layout group.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    RectOffset padding() const { return padding_; }
    void padding(RectOffset p) { padding_ = p; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void childAlignment(TextAnchor a) { childAlignment_ = a; }

    /// Places the active UI children of `self`.
    virtual void SetLayout(RectTransform& self) = 0;

protected:
    friend void RegisterUiTypes();
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void cellSize(Vector2 s) { cellSize_ = s; }
    Vector2 spacing() const { return spacing_; }
    void spacing(Vector2 s) { spacing_ = s; }
    Corner startCorner() const { return startCorner_; }
    void startCorner(Corner c) { startCorner_ = c; }
    Axis startAxis() const { return startAxis_; }
    void startAxis(Axis a) { startAxis_ = a; }
    Constraint constraint() const { return constraint_; }
    void constraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    void constraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

    void SetLayout(RectTransform& self) override;

private:
    friend void RegisterUiTypes();

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
