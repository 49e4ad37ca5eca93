// Fuzz target: texture images of a known length, loaded plain and with every adjustment, with
// and without mipmaps.
#include "render/ZelTexture.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/OpenGlStandIn.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    resetTextureUpload();
    ZelTexture plain(GL_TEXTURE_2D);
    const bool loaded = plain.init(data, size, false);
    const std::uint32_t plainPixels = lastTextureUpload();
    fuzzCheck(!loaded || plain.width() <= maxTextureSide, "a loaded image keeps the side limit");

    // Hue, saturation and value have nothing to change in an image of one or two components.
    resetTextureUpload();
    ZelTexture shifted(GL_TEXTURE_2D);
    shifted.hue() = 90;
    shifted.saturation() = 0.5;
    shifted.value() = -0.25;
    fuzzCheck(shifted.init(data, size, true) == loaded, "adjustments do not decide the loading");
    if (loaded && plain.components() < 3)
        fuzzCheck(lastTextureUpload() == plainPixels, "grey images are not colour-shifted");

    ZelTexture brighter(GL_TEXTURE_2D);
    brighter.gamma() = 2.2;
    fuzzCheck(brighter.init(data, size, false) == loaded, "gamma does not decide the loading");
    return 0;
}
