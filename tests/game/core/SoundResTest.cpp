// The resource cache and the sound manager: loading once, cached misses, and the mute rules.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"
#include "game/core/SoundManager.h"
#include "tests/game/core/SpineFixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {

class Resources : public spinetest::SpineFixture {
protected:
    void SetUp() override {
        SpineFixture::SetUp();
        spinetest::CreateServices();
    }
    ResManager& res() { return *ResManager::Instance; }
};

// An empty name adds no entry at all, unlike the unknown name in the next test, whose miss is
// stored.
TEST_F(Resources, EmptyNameLeavesTheCacheAlone) {
    EXPECT_EQ(res().LoadPrefab(""), nullptr);
    EXPECT_TRUE(res().loadedPrefabDict.empty());
}

TEST_F(Resources, LoadsOnceAndRemembersMisses) {
    // LoadPrefab returns the base Object for prefabs and sounds alike, so the casts check which
    // kind came back.
    engine::Object* car = res().LoadPrefab("PoolCar");
    ASSERT_NE(dynamic_cast<GameObject*>(car), nullptr);
    EXPECT_EQ(res().LoadPrefab("PoolCar"), car);
    EXPECT_NE(dynamic_cast<AudioClip*>(res().LoadPrefab("Sounds/click")), nullptr);
    EXPECT_FALSE(log_.Contains("nothing to load")) << "the kind with a file is the one loaded";

    EXPECT_EQ(res().LoadPrefab("Nowhere"), nullptr);
    // The test does not fix how many messages one miss writes; it records the count and requires
    // that a second request adds none.
    const int misses = log_.Count("nothing to load at 'Nowhere'");
    EXPECT_GT(misses, 0);
    EXPECT_EQ(res().LoadPrefab("Nowhere"), nullptr);
    EXPECT_EQ(log_.Count("nothing to load at 'Nowhere'"), misses) << "a miss is cached";
    ASSERT_EQ(res().loadedPrefabDict.count("Nowhere"), 1u);
    // The stored miss is an entry whose Prefab is null, so having an entry does not mean that
    // something was loaded.
    EXPECT_FALSE(res().loadedPrefabDict.at("Nowhere").Prefab);

    // Three ways out of the resource folder: a leading parent step, an absolute path, and parent
    // steps further in. In the last, the first ".." only undoes "Sounds" and the second leaves the
    // folder.
    for (const char* outside : {"../PoolCar", "/etc/passwd", "Sounds/../../x"}) {
        EXPECT_EQ(res().LoadPrefab(outside), nullptr) << outside;
        EXPECT_TRUE(log_.Contains(std::string("rejected the resource path '") + outside))
            << outside;
    }

    res().UnLoadPrefab("Sounds/click");
    // Unloading a name that has no entry must be harmless.
    res().UnLoadPrefab("NeverLoaded");
    EXPECT_EQ(res().loadedPrefabDict.count("Sounds/click"), 0u);
    EXPECT_NE(res().LoadPrefab("Sounds/click"), nullptr) << "loads again after unloading";
    res().UnLoadAll();
    EXPECT_TRUE(res().loadedPrefabDict.empty());
}

class Sound : public Resources {
protected:
    // Needs the services, because the sources are registered with SetManager and the clips come
    // through ResManager. ResDir is set before the frame that starts the component, since the
    // music loaded at start is looked up below it: "click" becomes "Sounds/click".
    SoundManager& StartSoundManager() {
        auto* sm = GameObject::Create("Sound")->AddComponent<SoundManager>();
        sm->ResDir = "Sounds";
        Frames(1);
        return *sm;
    }
};

TEST_F(Sound, StartAddsTwoRegisteredSourcesAndPlaysTheMusic) {
    SoundManager& sm = StartSoundManager();
    EXPECT_EQ(SoundManager::Instance.get(), &sm);
    AudioSource* music = sm.musicAudioCSource.get();
    AudioSource* button = sm.btnAudioSource.get();
    ASSERT_TRUE(music && button);
    EXPECT_NE(music, button);
    EXPECT_TRUE(music->loop);
    EXPECT_FALSE(button->loop);
    EXPECT_FALSE(music->playOnAwake || button->playOnAwake);
    // The music source is registered first and the button source second. This list is how
    // SetManager reaches them when it mutes sound.
    const auto& list = SetManager::Instance->audioList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), music);
    EXPECT_EQ(list[1].get(), button);
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(music->clip->name(), "music_muscle");
    EXPECT_TRUE(sm.isBGMPlaying());

    sm.PlayAudio("click");
    EXPECT_EQ(button->clip->name(), "click");
    EXPECT_TRUE(button->isPlaying());

    sm.PlayBGM("missing");
    // A missing music clip and a missing effect log the same message, so the count goes from 1 to
    // 2.
    EXPECT_EQ(log_.Count("路径存在错误"), 1);
    EXPECT_EQ(music->clip->name(), "music_muscle") << "the old clip stays";
    sm.PlayAudio("missing2");
    EXPECT_EQ(log_.Count("路径存在错误"), 2);

    // With a position the clip plays on an object of its own instead of the button source.
    sm.PlayAudio("click", {3, 0, 4});
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(Sound, MuteRules) {
    // The setting is read when the services start: start them again with it stored.
    spinetest::ResetGameProcess();
    // Stored between the two calls because the reset wipes all preferences and the services read
    // the setting as they start.
    engine::PlayerPrefs::SetString("Mute", "true");
    spinetest::CreateServices();
    SoundManager& sm = StartSoundManager();
    EXPECT_TRUE(sm.Mute());
    AudioSource* music = sm.musicAudioCSource.get();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->clip) << "the music is loaded";
    EXPECT_FALSE(sm.isBGMPlaying()) << "but not played";

    sm.PlayAudio("click");
    EXPECT_EQ(ResManager::Instance->loadedPrefabDict.count("Sounds/click"), 0u)
        << "muted: nothing loaded";
    EXPECT_FALSE(sm.btnAudioSource->isPlaying());
    // The muted manager must not create the separate object for a positioned sound either.
    sm.PlayAudio("click", {0, 0, 0});
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);

    sm.Mute(false);
    // Without a name, PlayBGM plays the clip the source already holds. That is why it works here
    // and finds nothing after the next mute has dropped the clip.
    sm.PlayBGM();
    EXPECT_TRUE(sm.isBGMPlaying());
    sm.Mute(true);
    EXPECT_FALSE(sm.isBGMPlaying());
    EXPECT_FALSE(music->clip) << "muting stops the music and drops its clip";
    sm.PlayBGM();
    EXPECT_FALSE(sm.isBGMPlaying()) << "nothing to resume";

    // This switch sets the mute flag on every registered source, whereas the manager's Mute above
    // stops the music and drops its clip.
    SetManager::Instance->SoundMute(false);
    EXPECT_FALSE(music->mute);
    SetManager::Instance->SoundMute(true);
    EXPECT_TRUE(music->mute && sm.btnAudioSource->mute);
}

TEST_F(Sound, PreloadedClipsAreKeptByName) {
    spinetest::ResetGameProcess();
    engine::PlayerPrefs::SetString("Mute", "true");
    spinetest::CreateServices();
    SoundManager& sm = StartSoundManager();
    ASSERT_TRUE(sm.Mute());
    // The result tells whether a clip was found. Preloading goes through the resource cache even
    // while muted, unlike PlayAudio.
    EXPECT_TRUE(sm.Preload("click")) << "muted or not";
    EXPECT_EQ(ResManager::Instance->loadedPrefabDict.count("Sounds/click"), 1u);
    EXPECT_FALSE(sm.Preload("missing"));

    ResManager::Instance->UnLoadAll();  // forgets paths; the engine keeps the clip
    sm.Mute(false);
    sm.PlayAudio("click");
    ASSERT_TRUE(sm.btnAudioSource->clip);
    EXPECT_EQ(sm.btnAudioSource->clip->name(), "click");
    EXPECT_EQ(ResManager::Instance->loadedPrefabDict.count("Sounds/click"), 0u)
        << "a kept clip is played without asking the resource cache";

    ResManager::Instance->UnLoadPrefab("Sounds/music_muscle");
    sm.PlayAudio("music_muscle");  // whether released or kept, it plays
    EXPECT_EQ(sm.btnAudioSource->clip->name(), "music_muscle");
}

}  // namespace
