// soundgen: writes the game's synthesised sounds as mono 16-bit 22.05 kHz WAV files.
//   soundgen OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"

namespace {

struct Sound {
    const char* name;  ///< the resource name the game loads
    soundgen::Signal (*make)();
};

// Names are the ones the game's scenes and code load, spelling included.
const Sound kSounds[] = {
    {"music_muscle", soundgen::MusicLoop},
    {"click", soundgen::Click},
    {"Car_Horn2", soundgen::Horn},
    {"ZQ", soundgen::Contact},
    {"Collsion", soundgen::Crash},
    {"dq", soundgen::Boost},
    {"coin", soundgen::Coin},
    {"engine", soundgen::Engine},
    {"skid", soundgen::Skid},
    {"alarm", soundgen::Alarm},
    {"lost", soundgen::Lost},
    {"garage_ambience", soundgen::Room},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const Sound& s : kSounds) {
        soundgen::Signal signal = s.make();
        std::filesystem::path file = dir / (std::string(s.name) + ".wav");
        if (!soundgen::WriteWav(file.string(), signal)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%-14s %6.2f s\n", s.name,
                    static_cast<double>(signal.size()) / soundgen::kRate);
    }
    return 0;
}
