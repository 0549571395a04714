/*
 * Registers an enabled layout group in its RectTransform's parts and computes where a grid's
 * children go. SetLayout walks the active children twice, once to count them and once to place
 * them, so both walks must see the same set. In between it turns the constraint into column and
 * row counts, then aligns the resulting block inside the padding. Children are placed through
 * SetInsetAndSizeFromParentEdge, which takes over their anchors, size and position.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::OnEnable() {
    if (RectTransform* rt = RectTransform::Ensure(*this)) {
        rt->parts().layout = this;
    }
}

void LayoutGroup::OnDisable() {
    // The slot holds one group, and the last one enabled takes it, so a group clears it only while
    // it still owns it.
    if (auto* rt = GetComponent<RectTransform>(); rt && rt->parts().layout == this) {
        rt->parts().layout = nullptr;
    }
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
    // The active UI children, in sibling order (visited twice rather than stored: no memory).
    auto forEachChild = [&](auto&& fn) {
        int i = 0;
        for (Transform* t : self.transform()->children()) {
            GameObject* go = t->gameObject();
            if (!go->activeInHierarchy()) {
                continue;
            }
            if (auto* rt = RectTransform::Of(go)) {
                fn(*rt, i++);
            }
        }
        return i;
    };
    const int n = forEachChild([](RectTransform&, int) {});
    if (n == 0) {
        return;
    }
    const Rect r = self.rect();
    const Vector2 cell = cellSize_;
    const Vector2 gap = spacing_;

    int countX = 1;
    int countY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = constraintCount_;
        // Rounds up so a partly filled row counts: 7 children in 3 columns give 3 rows.
        countY = (n + countX - 1) / countX;
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = constraintCount_;
        countX = (n + countY - 1) / countY;
    } else {
        // A row of k cells has k - 1 gaps, so one gap is added before dividing. Width 320, cell
        // 100 and gap 10 give 330.001 / 110, so 3 columns; the 0.001 keeps rounding from losing an
        // exact fit.
        float w = r.width - static_cast<float>(padding_.horizontal()) + gap.x + 0.001f;
        float h = r.height - static_cast<float>(padding_.vertical()) + gap.y + 0.001f;
        countX = cell.x + gap.x <= 0.0f
                     ? n
                     : std::max(1, static_cast<int>(std::floor(w / (cell.x + gap.x))));
        countY = cell.y + gap.y <= 0.0f
                     ? n
                     : std::max(1, static_cast<int>(std::floor(h / (cell.y + gap.y))));
    }

    int perMainAxis;
    int actualX;
    int actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = countX;
        // Alignment uses only the columns that get filled: 2 children with room for 5 make a block
        // 2 wide.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, (n + perMainAxis - 1) / perMainAxis);
    } else {
        perMainAxis = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, (n + perMainAxis - 1) / perMainAxis);
    }
    Vector2 required{
        static_cast<float>(actualX) * cell.x + static_cast<float>(actualX - 1) * gap.x,
        static_cast<float>(actualY) * cell.y + static_cast<float>(actualY - 1) * gap.y};
    // The anchor is read as three rows of three: value 5 is column 2, row 1, which takes all of
    // surplusX and half of surplusY.
    int column = static_cast<int>(childAlignment_) % 3;
    int row = static_cast<int>(childAlignment_) / 3;
    float surplusX = r.width - static_cast<float>(padding_.horizontal()) - required.x;
    float surplusY = r.height - static_cast<float>(padding_.vertical()) - required.y;
    float startX = static_cast<float>(padding_.left) + surplusX * 0.5f * static_cast<float>(column);
    float startY = static_cast<float>(padding_.top) + surplusY * 0.5f * static_cast<float>(row);
    int corner = static_cast<int>(startCorner_);

    forEachChild([&](RectTransform& child, int i) {
        int x;
        int y;
        if (startAxis_ == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Odd corners are the right-hand ones and count columns backwards; values 2 and 3 are the
        // lower ones and flip the rows.
        if (corner % 2 == 1) {
            x = actualX - 1 - x;
        }
        if (corner / 2 == 1) {
            y = actualY - 1 - y;
        }
        child.SetInsetAndSizeFromParentEdge(
            RectTransform::Edge::Left, startX + (cell.x + gap.x) * static_cast<float>(x), cell.x);
        child.SetInsetAndSizeFromParentEdge(
            RectTransform::Edge::Top, startY + (cell.y + gap.y) * static_cast<float>(y), cell.y);
    });
}

}  // namespace engine
