// Recorded input scripts: parsing with line-numbered errors, and timed playback into the state.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"

namespace {

using namespace engine;

TEST(InputScript, BadLinesAreReportedWithTheirNumberAndSkipped) {
    LogCapture log;
    InputScript s = InputScript::Parse(R"(# a comment
{"t": 0.5, "type": "tap", "button": "btnPlay"}
{"t": 1, "type": "touchDown", "x": 10}
not json at all

{"t": 1.2, "type": "keyDown", "key": "Wobble"}
{"t": 1.5, "type": "keyDown", "key": "W"}
{"t": 1.0, "type": "keyUp", "key": "W"}
{"t": 2, "type": "jump"}
{"t": 2, "type": "touchUp", "id": 1, "buton": "x"}
{"t": 2, "type": "touchDown", "x": 1, "y": 2, "button": "b"}
{"t": -1, "type": "tilt", "x": 0.1}
{"t": 3, "type": "tilt", "x": 0.1}
)",
                                       "run.jsonl");
    EXPECT_EQ(s.events().size(), 3u);
    EXPECT_EQ(s.errorCount(), 8);
    EXPECT_TRUE(log.Contains("run.jsonl:3: 'x' and 'y'"));
    EXPECT_TRUE(log.Contains("run.jsonl:4: not valid JSON"));
    EXPECT_TRUE(log.Contains("run.jsonl:6: unknown key 'Wobble'"));
    EXPECT_TRUE(log.Contains("run.jsonl:8: time goes backwards"));
    EXPECT_TRUE(log.Contains("run.jsonl:9: unknown type 'jump'"));
    EXPECT_TRUE(log.Contains("run.jsonl:10: unknown field 'buton'"));
    EXPECT_TRUE(log.Contains("run.jsonl:11: give one of"));
    EXPECT_TRUE(log.Contains("run.jsonl:12: 't' must be"));
    EXPECT_EQ(s.events()[0].line, 2);
    EXPECT_EQ(s.events()[2].line, 13);
    EXPECT_FLOAT_EQ(s.events()[2].tilt.x, 0.1f);
    // The script line gives x alone; z then defaults to -1.
    EXPECT_FLOAT_EQ(s.events()[2].tilt.z, -1.0f);
}

TEST(InputScript, PlaysEventsWhenTheirTimeComes) {
    LogCapture log;
    InputScript s =
        InputScript::Parse(R"({"t": 0, "type": "touchDown", "id": 2, "nx": 0.5, "ny": 0.25}
{"t": 0.05, "type": "touchMove", "id": 2, "x": 420, "y": 150}
{"t": 0.1, "type": "touchUp", "id": 2}
{"t": 0.1, "type": "tap", "button": "btnGone"}
{"t": 0.1, "type": "keyDown", "key": "Space"}
{"t": 0.1, "type": "tilt", "x": -0.05}
)",
                           "play.jsonl");
    InputState state;
    InputScriptPlayer player;
    // Event times count from this start time, so t = 0.05 falls due at 10.05.
    player.Start(s, 10.0);
    // Finds no button, which makes the scripted tap fail.
    ButtonLocator none = [](std::string_view, Vector2&) { return false; };
    double now = 10.0;
    // The player has to run between StartFrame and ApplyQueued, so that what it queues takes
    // effect within the same frame.
    auto frame = [&] {
        now += 1.0 / 60.0;
        state.StartFrame(1.0f / 60.0f);
        player.Update(now, state, none, 800, 600);
        state.ApplyQueued();
    };
    frame();
    ASSERT_NE(state.FindTouch(2), nullptr);
    // nx and ny are fractions of the screen: 0.5 * 800 = 400 and 0.25 * 600 = 150.
    EXPECT_EQ(state.FindTouch(2)->position, (Vector2{400, 150}));
    frame();
    frame();
    // Three frames reach 0.05 s, when the move to x = 420 is due, while the key at 0.1 s still
    // waits.
    EXPECT_EQ(state.FindTouch(2)->phase, TouchPhase::Moved);
    EXPECT_FALSE(state.GetKey(KeyCode::Space));
    // Seven frames in total make 0.117 s, past the last event at 0.1 s.
    for (int i = 0; i < 4; ++i) {
        frame();
    }
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(state.GetKey(KeyCode::Space));
    EXPECT_FLOAT_EQ(state.acceleration().x, -0.05f);
    // The failed tap is counted and logged, yet the key and tilt entries after it still play.
    EXPECT_EQ(player.failed(), 1);
    EXPECT_TRUE(log.Contains("play.jsonl:4: no visible button 'btnGone'"));
}

TEST(InputScript, MissingFileIsAnErrorNotACrash) {
    LogCapture log;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.jsonl"));
    EXPECT_TRUE(log.Contains("cannot read /nonexistent/script.jsonl"));
}

}  // namespace
