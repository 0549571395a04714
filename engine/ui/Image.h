// Image: draws a sprite (or a plain colour without one) over its rectangle; filled images show
// only `fillAmount` of it, cut horizontally, vertically or radially (gauges, count-downs).
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {

class Image final : public Graphic {
public:
    Sprite* sprite() const { return sprite_.get(); }
    void sprite(Sprite* s);
    ImageType type() const { return type_; }
    void type(ImageType t);
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void fillOrigin(int o);
    /// 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float a);
    bool fillClockwise() const { return fillClockwise_; }
    void fillClockwise(bool on);
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool on);

    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    Texture* mainTexture() const override;

protected:
    void OnEnable() override;
    void OnPopulateMesh(UiMesh& mesh, float canvasScale) override;

private:
    friend void RegisterUiTypes();

    /// An image about to be drawn has its picture decoded in the background meanwhile.
    void DecodeSoon() const;

    Ref<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
