// RoadLayout: the measurements the road pieces are made to, which the driving scene's road
// recycler and traffic lanes must match. A segment spans z = 0 … kSegmentLength from its origin,
// so segment k placed at z = k · kSegmentLength meets its neighbours without a seam.
#pragma once

namespace modelgen {

inline constexpr float kSegmentLength = 60;
inline constexpr float kLaneWidth = 4;
/// Lane centres, left to right: -6, -2, 2, 6.
inline constexpr float kLaneCentres[4] = {-6, -2, 2, 6};
inline constexpr float kLineHalfWidth = 0.075f;
inline constexpr float kEdgeLineX = 8;
inline constexpr float kEdgeLineHalfWidth = 0.1f;
inline constexpr float kAsphaltHalfWidth = 9.3f;
inline constexpr float kVergeHalfWidth = 60;
inline constexpr float kVergeY = -0.08f;
inline constexpr float kDashLength = 4;
inline constexpr float kDashPeriod = 15;
inline constexpr int kDashesPerSegment = 4;
inline constexpr float kPostSpacing = 4;

static_assert(kDashPeriod * kDashesPerSegment == kSegmentLength, "dashes must tile");

}  // namespace modelgen
