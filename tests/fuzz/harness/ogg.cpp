// Ogg Vorbis files, as audio clips are decoded.
#include "engine/audio/AudioDecode.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    engine::DecodeOgg(fuzz::Bytes(data, size), error);
    return 0;
}
