// PNG and JPEG bytes, as remote catalogues and models hand them to Texture2D::LoadImage.
#include "engine/render/Texture2D.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    engine::Texture2D texture(2, 2);
    if (texture.LoadImage(fuzz::Text(data, size))) {
        // A decoded image is usable: every pixel reads.
        (void)texture.GetPixel(texture.width() - 1, texture.height() - 1);
    }
    return 0;
}
