/*
 * Tracks the mesh to draw in mesh_ and a private copy in own_; while that copy exists, mesh_
 * points to it.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {
    if (other.own_) {
        own_ = std::make_unique<Mesh>(*other.own_);
        mesh_ = own_.get();
    }
}

void MeshFilter::sharedMesh(Mesh* m) {
    mesh_ = m;
    // Passing the filter's own copy back in must not destroy it.
    if (own_ && m != own_.get()) {
        own_.reset();
    }
}

Mesh* MeshFilter::mesh() {
    if (own_) {
        return own_.get();
    }
    Mesh* shared = mesh_.get();
    own_ = shared ? std::make_unique<Mesh>(*shared) : std::make_unique<Mesh>();
    if (shared) {
        own_->name(shared->name() + " (Instance)");
    }
    mesh_ = own_.get();
    return own_.get();
}

}  // namespace engine
