// IRenderObjectHandler: implemented by components that want to hear, once per camera and
// frame, that the renderer on their object is about to be drawn (mirrors, billboards).
#pragma once

namespace engine {

class IRenderObjectHandler {
public:
    virtual ~IRenderObjectHandler() = default;
    /// Called while Camera::current() is the camera about to draw this object's renderer.
    virtual void OnWillRenderObject() = 0;
};

}  // namespace engine
