// Costs of the audio layer: a frame with many playing sources, and decoding the music loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

// One second of a mono sine at 22050 Hz: 0.1 rad a sample is about 351 Hz, and the peak of 8000
// stays well inside the 16-bit range.
std::unique_ptr<engine::AudioClip> Tone() {
    std::vector<std::int16_t> pcm(22050);
    for (size_t i = 0; i < pcm.size(); ++i) {
        pcm[i] = static_cast<std::int16_t>(8000.0 * std::sin(0.1 * static_cast<double>(i)));
    }
    return engine::AudioClip::Create("tone", std::move(pcm), 1, 22050);
}

// One frame with `range(0)` looping 3D sources on the given output.
void FrameWithSources(benchmark::State& state, engine::AudioOutput output) {
    engine::Log::EchoToStderr(false);
    engine::World world;
    auto audio = engine::InstallAudio(world, {output, "/tmp/lr_audio_bench.wav"});
    auto clip = Tone();
    auto* ears = engine::GameObject::Create("Camera");
    ears->AddComponent<engine::AudioListener>();
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto* go = engine::GameObject::Create("Car");
        go->transform()->position({static_cast<float>(i % 20), 0, static_cast<float>(i)});
        auto* s = go->AddComponent<engine::AudioSource>();
        s->clip = clip.get();
        s->loop = true;
        s->spatialBlend = 1.0f;
        s->Play();
        sources.push_back(s);
    }
    for (auto _ : state) {
        // Each source moves before each frame, so the timed frames have changed positions to deal
        // with instead of a still scene.
        for (auto* s : sources) {
            s->transform()->Translate({0, 0, 0.3f});
        }
        world.Frame();
    }
    // An item is one source in one frame: 1000 iterations with 128 sources count as 128000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Torn down while the world and the clip still exist, since the sources were given only a
    // plain pointer to the clip, and before the output file is deleted.
    audio.reset();
    std::remove("/tmp/lr_audio_bench.wav");
}

void BM_FrameSilent(benchmark::State& state) {
    FrameWithSources(state, engine::AudioOutput::None);
}
// Two counts separate fixed from per-source cost: the difference in time divided by 112 is roughly
// what one more source adds.
BENCHMARK(BM_FrameSilent)->Arg(16)->Arg(128);

// The loopback output mixes 1/60 s of 44.1 kHz stereo per frame on top.
void BM_FrameMixedToFile(benchmark::State& state) {
    FrameWithSources(state, engine::AudioOutput::WaveFile);
}
BENCHMARK(BM_FrameMixedToFile)->Arg(16)->Arg(128);

void BM_DecodeMusicWav(benchmark::State& state) {
    std::ifstream in(std::string(LR_SOURCE_DIR) + "/assets/Resources/Sounds/music_muscle.wav",
                     std::ios::binary);
    // Read once outside the loop, so file access is not timed. The extra parentheses keep this
    // from parsing as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    for (auto _ : state) {
        auto clip = engine::AudioClip::Decode("music", bytes);
        benchmark::DoNotOptimize(clip);
    }
    // Throughput counts the bytes of the WAV file, not those of the decoded samples.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeMusicWav);

}  // namespace

BENCHMARK_MAIN();
