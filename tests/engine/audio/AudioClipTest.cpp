// Decoding clips: the WAV encodings, broken and missing files, and loading through Resources.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioClip;
using Bytes = std::vector<std::uint8_t>;

// Appends the low `size` bytes of v, lowest first, as RIFF stores its numbers: 8000 (0x1F40) in
// two bytes becomes 0x40, 0x1F. The size may be 4 at most, since shifting a 32-bit value by 32 is
// undefined.
void Put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) {
        b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
}

// Copies exactly four characters and no terminator, which is why the format chunk is named "fmt "
// with its space.
void Tag(Bytes& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

/// A WAV file with the given format fields and raw sample bytes.
Bytes Wav(int format, int channels, int rate, int bits, const Bytes& data,
          bool extensible = false) {
    // The format chunk is built apart from the file because its length, 16 bytes or 40 when
    // extensible, goes into two size fields written before it.
    Bytes fmt;
    // 0xFFFE announces the extensible layout, in which the real format number moves to the
    // sub-format field further down.
    Put(fmt, extensible ? 0xFFFE : static_cast<std::uint32_t>(format), 2);
    Put(fmt, static_cast<std::uint32_t>(channels), 2);
    Put(fmt, static_cast<std::uint32_t>(rate), 4);
    // Bytes a second, then bytes a frame: 64000 and 8 for 32-bit stereo at 8000 Hz. The division
    // is in whole numbers, so 4-bit mono gets a frame size of 0.
    Put(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(fmt, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(fmt, static_cast<std::uint32_t>(bits), 2);
    if (extensible) {
        // The extension's length: 2 bytes of valid bits, 4 of channel mask and 16 of sub-format
        // make 22.
        Put(fmt, 22, 2);
        Put(fmt, static_cast<std::uint32_t>(bits), 2);
        Put(fmt, 0, 4);
        Put(fmt, static_cast<std::uint32_t>(format), 2);  // first bytes of the sub-format GUID
        for (int i = 0; i < 14; ++i) {
            fmt.push_back(0);
        }
    }
    Bytes b;
    Tag(b, "RIFF");
    // Counts what follows this field: 4 for "WAVE", 8 for the empty LIST chunk, then the format
    // and data chunks with 8 bytes of header each. With a plain format and 8 sample bytes that is
    // 4 + 8 + 24 + 16 = 52.
    Put(b, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + 8 + data.size()), 4);
    Tag(b, "WAVE");
    Tag(b, "LIST");  // an unrelated chunk the reader must skip
    Put(b, 0, 4);
    Tag(b, "fmt ");
    Put(b, static_cast<std::uint32_t>(fmt.size()), 4);
    b.insert(b.end(), fmt.begin(), fmt.end());
    Tag(b, "data");
    Put(b, static_cast<std::uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes FloatBytes(std::initializer_list<float> values) {
    Bytes b;
    for (float f : values) {
        std::uint32_t u;
        // Copying the bytes gives the float's bit pattern without breaking the aliasing rules:
        // 0.5f is 0x3F000000 and goes into the file as 00 00 00 3F.
        std::memcpy(&u, &f, sizeof u);
        Put(b, u, 4);
    }
    return b;
}

TEST(AudioClipDecode, EveryEncodingGivesTheSameSixteenBitSamples) {
    struct Case {
        const char* label;
        Bytes file;
        int channels;
    };
    // Each file spells the same four values: silence, half, minus half and full negative. 8-bit
    // PCM is unsigned around 0x80, so 0xC0 is (192 - 128) / 128 = 0.5. The wider PCM forms are
    // signed with the top byte last, where 0x40, 0xC0 and 0x80 stand for 0.5, -0.5 and -1.
    const Case cases[] = {
        {"pcm8", Wav(1, 1, 8000, 8, {0x80, 0xC0, 0x40, 0x00}), 1},
        {"pcm16", Wav(1, 1, 8000, 16, {0x00, 0x00, 0x00, 0x40, 0x00, 0xC0, 0x00, 0x80}), 1},
        {"pcm24", Wav(1, 1, 8000, 24, {0, 0x00, 0x00, 0, 0x00, 0x40, 0, 0x00, 0xC0, 0, 0x00, 0x80}),
         1},
        {"pcm32 stereo",
         Wav(1, 2, 8000, 32,
             {0, 0, 0x00, 0x00, 0, 0, 0x00, 0x40, 0, 0, 0x00, 0xC0, 0, 0, 0x00, 0x80}),
         2},
        {"float32", Wav(3, 1, 8000, 32, FloatBytes({0.0f, 0.5f, -0.5f, -1.0f})), 1},
        {"extensible pcm16",
         Wav(1, 1, 8000, 16, {0x00, 0x00, 0x00, 0x40, 0x00, 0xC0, 0x00, 0x80}, true), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto clip = AudioClip::Decode("c", c.file);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 8000);
        // Four values are four mono frames or two stereo ones, while data() holds the channels
        // interleaved and so has four entries either way. The length follows the frames: 0.0005 s
        // mono, 0.00025 s stereo.
        EXPECT_EQ(clip->samples(), 4 / c.channels);
        EXPECT_FLOAT_EQ(clip->length(), (4.0f / c.channels) / 8000.0f);
        ASSERT_EQ(clip->data().size(), 4u);
        EXPECT_EQ(clip->data()[0], 0);
        EXPECT_NEAR(clip->data()[1], 16384, 1);
        EXPECT_NEAR(clip->data()[2], -16384, 1);
        // Full negative may land on -32768 or -32767, depending on whether the scale is 32768 or
        // 32767; the tolerance of 1 on the halves allows for the same difference.
        EXPECT_LE(clip->data()[3], -32767);
    }
}

TEST(AudioClipDecode, BrokenFilesAreNamedInOneLineAndGiveNull) {
    Bytes good = Wav(1, 1, 8000, 16, {0, 0, 0, 0x40});
    // 30 bytes end inside the format chunk: 12 of RIFF header, 8 of LIST and 8 of chunk header
    // leave only 2 of its 16 bytes.
    Bytes truncatedFormat(good.begin(), good.begin() + 30);
    Bytes noData = Wav(1, 1, 8000, 16, {});
    Bytes oddBlock = Wav(1, 1, 8000, 16, {0, 0});
    // The same 28 bytes, then 12 into the format fields, lead to the low byte of the block size,
    // which was 2 for 16-bit mono.
    oddBlock[12 + 8 + 8 + 12] = 3;  // block size no longer matches
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"truncated", truncatedFormat},
        {"no samples", noData},
        {"bad block", oddBlock},
        {"adpcm", Wav(2, 1, 8000, 4, {0, 0})},
        {"six channels", Wav(1, 6, 8000, 16, Bytes(12, 0))},
        {"zero rate", Wav(1, 1, 0, 16, {0, 0})},
        {"ogg garbage", Bytes{'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        engine::LogCapture log;
        EXPECT_EQ(AudioClip::Decode(std::string("Sounds/") + label, bytes), nullptr);
        // Exactly one line may name the clip, so a silent refusal fails here and so does a
        // repeated complaint.
        EXPECT_EQ(log.Count(std::string("'Sounds/") + label + "'"), 1);
    }
}

TEST(AudioClipDecode, OggVorbisDecodesToItsToneAndDamageIsRefused) {
    // fixtures/sine440.ogg: half a second of a 440 Hz sine at 22.05 kHz, encoded with oggenc.
    std::ifstream in(LR_SOURCE_DIR "/tests/engine/audio/fixtures/sine440.ogg", std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. A fixture that cannot be opened gives an empty vector, which the size check
    // below catches.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    auto clip = AudioClip::Decode("sine440", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    EXPECT_NEAR(lrtest::DominantFrequency(lrtest::Channel(*clip, 0, 0.05, 0.45), 22050), 440.0,
                2.0);

    // The decoder underneath is not hardened, so damaged streams never reach it.
    Bytes flipped = bytes;
    // Ogg stores a checksum with each page, so a single flipped bit is enough for the page to be
    // refused.
    flipped[flipped.size() / 2] ^= 0x10;
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() - 100));
    engine::LogCapture log;
    EXPECT_EQ(AudioClip::Decode("flipped", flipped), nullptr);
    EXPECT_EQ(AudioClip::Decode("cut", cut), nullptr);
    EXPECT_TRUE(log.Contains("'flipped' cannot be played: checksum mismatch"));
    EXPECT_TRUE(log.Contains("'cut' cannot be played: truncated"));
}

// Gives each test an asset folder of its own and a world that reads from it. Files have to be put
// there with Write before the test loads them.
class AudioClipResources : public lrtest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // The test's name is part of the path, so tests of this fixture running at the same time
        // in separate processes do not share a folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("lr_audio_assets_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "Resources" / "Sounds");
        // Assigning alone would build the new world while the old one still lives; the reset makes
        // sure that two never exist at once.
        world_.reset();
        world_ = std::make_unique<engine::World>(engine::WorldOptions{dir_.string()});
    }
    void TearDown() override {
        // The base class cleans up first, while the folder still exists; only then are the files
        // removed.
        AudioFixture::TearDown();
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& name, const Bytes& bytes) {
        std::ofstream out(dir_ / "Resources" / "Sounds" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir_;
};

TEST_F(AudioClipResources, LoadsByPathAndSurvivesBrokenOrMissingFiles) {
    // 22050 samples of two zero bytes each, which at 22050 Hz is the 1.0 s expected below.
    Write("beep.wav", Wav(1, 1, 22050, 16, Bytes(22050 * 2, 0)));
    Write("broken.wav", Bytes{'R', 'I', 'F', 'F', 0, 0});
    Write("broken2.ogg", Bytes{'O', 'g', 'g', 'S', 0, 0, 0});

    auto* beep = engine::Resources::Load<AudioClip>("Sounds/beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->name(), "beep");
    EXPECT_FLOAT_EQ(beep->length(), 1.0f);
    // The same pointer comes back: a second load of a path shares the clip already loaded instead
    // of decoding it again.
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/beep"), beep);

    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/broken"), nullptr);
    EXPECT_TRUE(log_.Contains("'Sounds/broken' cannot be played"));
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/broken2"), nullptr);
    EXPECT_TRUE(log_.Contains("'Sounds/broken2' cannot be played"));
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/none"), nullptr);
    EXPECT_TRUE(log_.Contains("Sounds/none"));

    // A source given a clip that failed to load stays silent.
    Install();
    engine::AudioSource* s = MakeSource(engine::Resources::Load<AudioClip>("Sounds/broken"));
    s->Play();
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioClipResources, ScenesSetSourceFieldsAndClipsByPath) {
    Write("engine.wav", Wav(1, 1, 22050, 16, Bytes(22050, 0)));
    Install();
    // The clip is given as a path below Resources without its extension, and the rolloff mode as a
    // name that the loader turns into the enum value.
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Car", "components": [
        {"type": "AudioSource", "clip": {"asset": "Sounds/engine"}, "loop": true,
         "volume": 0.25, "pitch": 1.5, "spatialBlend": 1, "minDistance": 5, "maxDistance": 500,
         "rolloffMode": "Linear", "dopplerLevel": 0, "followTimeScale": true}]},
        {"name": "Main Camera", "components": [{"type": "AudioListener"}]}]})");
    engine::SceneLoader::BuildScene(world(), doc, "fixture", world().ActiveSceneHandle());
    auto* go = engine::GameObject::Find("Car");
    ASSERT_NE(go, nullptr);
    auto* s = go->GetComponent<engine::AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip.get(), nullptr);
    EXPECT_EQ(s->clip->name(), "engine");
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->volume, 0.25f);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_EQ(s->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(s->minDistance, 5.0f);
    EXPECT_TRUE(s->followTimeScale);
    EXPECT_TRUE(s->isPlaying());  // playOnAwake by default
    EXPECT_NE(audio_->activeListener(), nullptr);
    // Covers the fields not compared above: spatialBlend, maxDistance and dopplerLevel must at
    // least be known to the loader.
    EXPECT_FALSE(log_.Contains("unknown field"));
}

TEST_F(AudioClipResources, TheGameSoundsLoadCleanAndTheLoopsAreSeamless) {
    world_.reset();
    world_ = std::make_unique<engine::World>();  // the project's own assets
    struct Case {
        const char* name;
        bool loops;
    };
    const Case sounds[] = {{"music_muscle", true}, {"click", false},    {"Car_Horn2", false},
                           {"ZQ", false},          {"Collsion", false}, {"dq", false},
                           {"coin", false},        {"engine", true},    {"skid", true},
                           {"alarm", false},       {"lost", false}};
    for (const Case& c : sounds) {
        SCOPED_TRACE(c.name);
        auto* clip = engine::Resources::Load<AudioClip>(std::string("Sounds/") + c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 16.0f);
        const auto& d = clip->data();
        int peak = 0;
        // The biggest jump between neighbouring samples, used below to judge a loop's seam. If it
        // is 900, the end may differ from the start by up to 900 without standing out from the
        // sound itself.
        int largestStep = 0;
        for (size_t i = 0; i < d.size(); ++i) {
            // As an int even -32768 has an absolute value, 32768, which would not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(d[i])));
            if (i > 0) {
                largestStep = std::max(largestStep, std::abs(d[i] - d[i - 1]));
            }
        }
        EXPECT_LT(peak, 32000);  // headroom: nothing clips
        if (c.loops) {
            // The jump from the last sample back to the first is no larger than any step inside.
            EXPECT_LE(std::abs(d.front() - d.back()), largestStep);
        } else {
            // 200 is about 0.6 % of full scale. A sound played once starts from silence and ends
            // in it, so a larger first or last sample would be heard as a click.
            EXPECT_LT(std::abs(d.front()), 200);  // fades in and out
            EXPECT_LT(std::abs(d.back()), 200);
        }
    }
}

}  // namespace
