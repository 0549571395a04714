// DistantLook: shows a traffic car's full model while the camera on screen is near it and a
// plain stand-in of the same look (its prefab's `standIn`, about a third of the triangles) once
// it is farther than `distance`. Most traffic is far down the road, a few dozen pixels across,
// and a software rasteriser pays for every vertex of it. The distance holds for a 62-degree view
// and grows for narrower ones, which magnify; a small margin either way keeps a car at the edge
// from switching back and forth. Only the renderers drawing when the car starts are switched, so
// the lamps the traffic switches keep working.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class DistantLook : public engine::Behaviour {
public:
    /// The object (below this one) that draws the stand-in.
    engine::Ref<engine::GameObject> standIn;
    /// Metres from the camera beyond which the stand-in shows, for a 62-degree view.
    float distance = 50.0f;

    void Start() override;
    void LateUpdate() override;

    /// Whether the stand-in shows now.
    bool showsStandIn() const { return far_; }

private:
    void Show(bool far);

    std::vector<engine::Ref<engine::MeshRenderer>> full_;
    std::vector<engine::Ref<engine::MeshRenderer>> standIns_;
    bool far_ = false;
};
