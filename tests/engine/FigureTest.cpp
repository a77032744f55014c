// Skeletal figures: exact event and complete frames, tracks, skins, attachments, bones.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Figure.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// The events of "attack" are listed with the later one first, so a test that sees hit before hit2
// also shows that firing goes by time and not by position in the text.
constexpr const char* kSkeleton = R"({
  "width": 200, "height": 300,
  "bones": [{"name": "root", "x": 0, "y": 0}, {"name": "arm", "parent": "root", "x": 10, "y": 50},
            {"name": "dandao", "parent": "arm", "x": 5, "y": 5}],
  "slots": [{"name": "weapon", "bone": "arm", "attachment": "sword"}],
  "skins": [{"name": "default", "attachments": {"weapon": ["sword", "axe"]}}, {"name": "gold", "attachments": {}}],
  "animations": [{"name": "attack", "duration": 1.2, "events": [{"name": "hit2", "time": 1.0}, {"name": "hit", "time": 0.4}]},
                 {"name": "standby", "duration": 0.5}]
})";

// Works on one small skeleton held as text, so each expected position, time and name can be
// checked against kSkeleton above.
class FigureTest : public Velmora::Test::EngineFixture {
protected:
    // Makes a new UI object with a figure on it; each call parses the skeleton again, so figures
    // share no data.
    SkeletonGraphic* MakeFigure() {
        GameObject* g = GameObject::CreateUI("figure");
        auto* f = g->AddComponent<SkeletonGraphic>();
        f->Initialize(SkeletonData::Parse(kSkeleton, "hero_SkeletonData"));
        return f;
    }
};

TEST_F(FigureTest, EventsThenCompleteOnTheExactFrames) {
    for (float scale : {1.0f, 2.0f}) {
        SkeletonGraphic* f = MakeFigure();
        f->timeScale = scale;
        std::vector<std::pair<std::string, int>> seen;
        // The frame counter runs on through both passes of the loop, so frames are counted from
        // here.
        const int startFrame = Time::frameCount();
        TrackEntry* e = f->animationState().SetAnimation(0, "attack", false);
        ASSERT_NE(e, nullptr);
        // Set on the entry itself, so it hears this one playback; the Complete used in the looping
        // test sits on the whole state.
        e->Event = [&](TrackEntry*, const SkeletonData::Event& ev) { seen.push_back({ev.name, Time::frameCount() - startFrame}); };
        e->Complete = [&](TrackEntry*) { seen.push_back({"complete", Time::frameCount() - startFrame}); };
        // 40 frames go past the end at frame 36, which would expose a second complete or a
        // repeated event.
        Step(40);
        // 0.4 s, 1.0 s and 1.2 s are frames 12, 30 and 36 at scale 1; 6, 15 and 18 at scale 2.
        const int k = scale == 1.0f ? 1 : 2;
        EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"hit", 12 / k}, {"hit2", 30 / k}, {"complete", 36 / k}}))
            << "time scale " << scale;
        EXPECT_EQ(f->animationState().GetCurrent(0), e);  // a finished entry stays until replaced
        // The callbacks refer to locals of this pass, and the finished entry is still current, so
        // the figure must be gone before they are.
        DestroyImmediate(f->gameObject());
    }
}

TEST_F(FigureTest, LoopingCompletesEveryLoopAndQueuedEntriesFollow) {
    SkeletonGraphic* f = MakeFigure();
    int completes = 0;
    f->animationState().Complete = [&](TrackEntry* e) {
        // Filtered by name, because the state-wide callback also hears the "attack" entry played
        // later.
        if (e->animationName() == "standby") ++completes;
    };
    f->animationState().SetAnimation(0, "standby", true);
    Step(45);  // 1.5 s = three loops
    EXPECT_EQ(completes, 3);

    f->animationState().SetAnimation(0, "attack", false);
    // With delay 0 the queued entry waits for the end of "attack", which takes 1.2 s or 36 frames,
    // and then becomes current.
    f->animationState().AddAnimation(0, "standby", true, 0.0f);
    Step(36);
    EXPECT_EQ(f->animationState().GetCurrent(0)->animationName(), "standby");
    f->animationState().ClearTrack(0);
    EXPECT_EQ(f->animationState().GetCurrent(0), nullptr);

    LogCapture capture;
    // An unknown name gives null and an error, so callers must test the entry before setting
    // callbacks on it.
    EXPECT_EQ(f->animationState().SetAnimation(0, "nope", false), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Animation not found: nope"));
}

TEST_F(FigureTest, SkinsAttachmentsTintAndBones) {
    SkeletonGraphic* f = MakeFigure();
    Skeleton& s = f->skeleton();
    EXPECT_EQ(s.GetAttachment("weapon"), "sword");
    EXPECT_TRUE(s.SetAttachment("weapon", "axe"));
    EXPECT_EQ(s.GetAttachment("weapon"), "axe");
    auto part = std::make_shared<Sprite>();
    part->name = "avatar_12";
    auto mat = Materials::Shared("SpineMaterial");
    // Puts a sprite with its material into the slot, in place of an attachment named by the skin.
    EXPECT_TRUE(s.SetAttachmentRegion("weapon", "avatar", part, mat));
    ASSERT_NE(s.GetAttachmentRegion("weapon"), nullptr);
    EXPECT_EQ(s.GetAttachmentRegion("weapon")->region, part);
    EXPECT_EQ(s.GetAttachmentType("weapon"), "region");
    // The setup pose undoes both changes: the swap to the axe and the region laid over it.
    s.SetToSetupPose();
    EXPECT_EQ(s.GetAttachment("weapon"), "sword");
    EXPECT_EQ(s.GetAttachmentRegion("weapon"), nullptr);
    EXPECT_TRUE(s.SetSkin("gold"));
    // An unknown skin is refused and the current one stays, as the name check below shows.
    EXPECT_FALSE(s.SetSkin("none"));
    EXPECT_EQ(s.skinName(), "gold");
    f->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    EXPECT_EQ(s.color, Color(1.0f, 0.0f, 0.0f, 0.5f));
    // Offsets add up along the parents: (0, 0) + (10, 50) + (5, 5) = (15, 55).
    EXPECT_EQ(s.BonePosition("dandao"), Vector2(15.0f, 55.0f));
    f->transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
    // The figure stands at x = 100, so the bone's 15 becomes 115.
    EXPECT_EQ(f->BoneWorldPosition("dandao"), Vector3(115.0f, 55.0f, 0.0f));
    EXPECT_EQ(f->skeletonData()->width, 200.0f);

    LogCapture capture;
    // The text breaks off in the middle of an array: parsing gives null and logs the name it was
    // given, without throwing.
    EXPECT_EQ(SkeletonData::Parse("[1,2", "bad"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Skeleton data bad"));
}

TEST_F(FigureTest, TimelinesKeepTheirKeysByTimeAndDropWhatTheyCannotMove) {
    LogCapture capture;
    auto d = SkeletonData::Parse(R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "y": 50}],
      "animations": [{"name": "attack", "duration": 1.0, "timelines": [
        {"bone": "arm", "rotate": [[0.4, -110], [0, 0], ["x", 5], [0.2]], "translate": [[1.0, 0, 0], [0.4, 24, -2]],
         "scale": [[0, 1, 1], [-1, 2, 2]]},
        {"bone": "tail", "rotate": [[0, 10]]},
        "not a timeline"]}]})", "fighter");
    ASSERT_NE(d, nullptr);
    const auto* attack = d->FindAnimation("attack");
    ASSERT_NE(attack, nullptr);
    // Three entries go in and one remains: "tail" is no bone of this skeleton, and the last entry
    // is not an object.
    ASSERT_EQ(attack->timelines.size(), 1u);
    const auto& arm = attack->timelines[0];
    EXPECT_EQ(arm.bone, "arm");
    // Keys come back by time; a key with a text or too few numbers is skipped; a time below 0 is 0.
    ASSERT_EQ(arm.rotate.size(), 2u);
    EXPECT_EQ(arm.rotate[0].time, 0.0f);
    EXPECT_EQ(arm.rotate[1].time, 0.4f);
    EXPECT_EQ(arm.rotate[1].x, -110.0f);
    ASSERT_EQ(arm.translate.size(), 2u);
    EXPECT_EQ(arm.translate[0].x, 24.0f);
    EXPECT_EQ(arm.translate[0].y, -2.0f);
    // The key at -1 is kept with its time raised to 0, so two keys share time 0 and both are still
    // there.
    ASSERT_EQ(arm.scale.size(), 2u);
    EXPECT_EQ(arm.scale[0].time, 0.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "moves no bone named tail"));
}

TEST_F(FigureTest, ALoopFarShorterThanAFrameKeepsAnUpdateBounded) {
    // The last value is the smallest positive double, which would round to 0 in a float; all three
    // go in as text so that the parser meets them too.
    for (const char* duration : {"1e-7", "1e-30", "5e-324"}) {
        SCOPED_TRACE(duration);
        auto data = SkeletonData::Parse(std::string(R"({"bones": [{"name": "root"}], "animations": [{"name": "spin",
            "duration": )") + duration + R"(, "events": [{"name": "tick", "time": 0}]}]})", "tiny_SkeletonData");
        ASSERT_NE(data, nullptr);
        GameObject* g = GameObject::CreateUI("figure");
        auto* f = g->AddComponent<SkeletonGraphic>();
        f->Initialize(data);
        // Without a bound, a loop of 1e-7 s would pass about 333,000 times in one frame of 1/30 s,
        // and the shorter ones far more.
        long events = 0, completes = 0;
        f->animationState().Event = [&](TrackEntry*, const SkeletonData::Event&) { ++events; };
        f->animationState().Complete = [&](TrackEntry*) { ++completes; };
        ASSERT_NE(f->animationState().SetAnimation(0, "spin", true), nullptr);
        Step(3);
        // Each frame fires the events of a few passes, not of millions.
        EXPECT_GT(events, 0);
        // Ten per frame over three frames; the lower check matters as well, since the events must
        // not be dropped altogether.
        EXPECT_LE(events, 3 * 10);
        EXPECT_LE(completes, 3 * 10);
        // The callbacks count into locals of this pass, so the figure goes before they do.
        DestroyImmediate(g);
    }
}

}  // namespace

namespace {

// An arm that swings 90 degrees over one second, a hand at its end, and a glow keyed on for half a second.
constexpr const char* kPosed = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 0, "y": 50},
            {"name": "hand", "parent": "arm", "x": 20, "y": 0}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"}, {"name": "fx", "bone": "hand", "attachment": ""}],
  "skins": [{"name": "default", "attachments": {"arm": ["arm"], "fx": ["glow"]}},
            {"name": "gold", "attachments": {"arm": ["arm_gold"]}}],
  "animations": [
    {"name": "swing", "duration": 1.0,
     "timelines": [{"bone": "arm", "rotate": [[0, 0], [1.0, 90]]}],
     "attachments": [{"slot": "fx", "keys": [[0.5, "glow"], [0.75, null]]}]},
    {"name": "lift", "duration": 1.0, "timelines": [{"bone": "root", "translate": [[0, 0, 0], [1.0, 0, 30]],
                                                   "scale": [[0, 1, 1], [1.0, 2, 2]]}]},
    {"name": "blink", "duration": 0.000001},
    {"name": "empty", "duration": 0}]
})";

// Starts each test with one figure built from kPosed and nothing playing, so the first reading is
// the setup pose.
class PoseTest : public Velmora::Test::EngineFixture {
protected:
    SkeletonGraphic* fig = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        fig = GameObject::CreateUI("posed")->AddComponent<SkeletonGraphic>();
        fig->Initialize(SkeletonData::Parse(kPosed, "posed"));
        // Stops the set-up here if the skeleton could not be used; the tests read its bones
        // straight away.
        ASSERT_TRUE(fig->valid());
    }
    // Compares to a thousandth, since rotated positions come from sines and cosines and rarely
    // match exactly; the label tells which step failed.
    static void Near(Vector2 got, Vector2 want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    }
};

TEST_F(PoseTest, KeyedBonesMoveOverTimeAndChildrenFollow) {
    Skeleton& s = fig->skeleton();
    // The arm sits at (0, 50) and the hand 20 to its right.
    Near(s.BonePosition("hand"), {20.0f, 50.0f}, "setup pose");
    fig->animationState().SetAnimation(0, "swing", false);
    AdvanceSeconds(0.5f);  // 45 degrees
    // At 45 degrees the arm's length of 20 splits into equal parts, about 14.14 along x and along
    // y.
    const float r = 20.0f * std::sqrt(0.5f);
    EXPECT_NEAR(s.BoneRotation("arm"), 45.0f, 1e-3f);
    Near(s.BonePosition("hand"), {r, 50.0f + r}, "half way");
    // Now at 1.1 s, past the end: at 90 degrees the hand is 20 straight above the arm, at 50 + 20
    // = 70.
    AdvanceSeconds(0.6f);  // a one-shot holds its last pose
    Near(s.BonePosition("hand"), {0.0f, 70.0f}, "held at the end");
    // A follower reads the world position through the figure's own transform.
    fig->transform()->SetLocalPosition({100.0f, 10.0f, 0.0f});
    const Vector3 w = fig->BoneWorldPosition("hand");
    EXPECT_NEAR(w.x, 100.0f, 1e-3f);
    // The figure's y of 10 is added to the hand's 70; x is 100 + 0.
    EXPECT_NEAR(w.y, 80.0f, 1e-3f);

    // Track 1 plays over track 0: the root lifts and grows while the arm stays swung.
    fig->animationState().SetAnimation(1, "lift", false);
    AdvanceSeconds(1.0f);
    // The root is lifted by 30 and doubled in scale, so the arm's offset of 50 counts as 100.
    Near(s.BonePosition("arm"), {0.0f, 30.0f + 100.0f}, "scaled parent");
    // The scale passes on down the chain: the hand's 20 becomes 40, still pointing up because
    // track 0 holds the arm at 90 degrees.
    Near(s.BonePosition("hand"), {0.0f, 30.0f + 100.0f + 40.0f}, "scaled and turned");
    fig->animationState().ClearTracks();
    // The pose is read after one more frame, once an update has run with the tracks empty.
    Step(1);
    Near(s.BonePosition("hand"), {20.0f, 50.0f}, "back to setup with no track");
}

TEST_F(PoseTest, MixingFadesTheOldPoseIntoTheNew) {
    auto& st = fig->animationState();
    st.SetAnimation(0, "swing", false);
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(fig->skeleton().BoneRotation("arm"), 90.0f, 1e-3f);
    // The mix has to be set before SetAnimation, which takes the duration for the pair into the
    // new entry.
    st.SetMix("swing", "lift", 0.4f);
    TrackEntry* lift = st.SetAnimation(0, "lift", false);
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->mixDuration, 0.4f);
    // "lift" does not key the arm, so the old pose fades towards setup: 90 * (1 - 0.2 / 0.4) = 45.
    AdvanceSeconds(0.2f);  // half the mix: the arm is half way back from 90 to its setup 0
    EXPECT_NEAR(fig->skeleton().BoneRotation("arm"), 45.0f, 1e-3f);
    AdvanceSeconds(0.2f);
    EXPECT_NEAR(fig->skeleton().BoneRotation("arm"), 0.0f, 1e-3f);
    // At 0.4 s the mix is over and the entry lets go of the one it replaced.
    EXPECT_EQ(lift->mixingFrom, nullptr);
    // Without a mix the new pose is there at once; the default mix serves every other pair.
    st.SetAnimation(0, "swing", false);
    AdvanceSeconds(1.0f);
    // No mix was set for this pair and the default is still 0.
    EXPECT_EQ(st.GetMix("swing", "blink"), 0.0f);
    st.defaultMix = 0.2f;
    EXPECT_EQ(st.GetMix("swing", "blink"), 0.2f);
    // A mix set for a pair goes before the default: it stays 0.4 after the default became 0.2.
    EXPECT_EQ(st.GetMix("swing", "lift"), 0.4f);
}

TEST_F(PoseTest, AttachmentKeysSkinsAndSwapsDecideWhatASlotShows) {
    Skeleton& s = fig->skeleton();
    fig->animationState().SetAnimation(0, "swing", true);
    // Before the key at 0.5 the slot is empty as in setup; from 0.5 to 0.75 it glows, then the
    // null key hides it. 1.6 s is 0.6 s into the second loop, so the glow is back.
    const std::vector<std::pair<float, std::string>> cases = {{0.4f, ""}, {0.6f, "glow"}, {0.8f, ""}, {1.6f, "glow"}};
    float at = 0.0f;
    for (const auto& [t, want] : cases) {
        // AdvanceSeconds takes a step and not a point in time, hence the difference from the case
        // before.
        AdvanceSeconds(t - at);
        at = t;
        EXPECT_EQ(s.GetAttachment("fx"), want) << "at " << t << " s";
    }
    // A swap stands until an animation keys the slot again; a slot no animation keys keeps it.
    EXPECT_TRUE(s.SetAttachment("fx", "spark"));
    EXPECT_EQ(s.GetAttachment("fx"), "spark");
    // 0.8 s into the loop is past the null key at 0.75, which takes the swapped attachment away.
    AdvanceSeconds(0.2f);  // 1.8 s: keyed hidden
    EXPECT_EQ(s.GetAttachment("fx"), "");
    EXPECT_TRUE(s.SetAttachment("arm", "arm_stone"));
    // At 2.3 s the animation has turned the arm bone, but no attachment key touches the arm slot,
    // so its swap remains.
    AdvanceSeconds(0.5f);
    EXPECT_EQ(s.GetAttachment("arm"), "arm_stone");
    // A skin replaces what it does not list for a slot by its own attachment.
    EXPECT_TRUE(s.SetSkin("gold"));
    EXPECT_EQ(s.GetAttachment("arm"), "arm_gold");
}

TEST_F(PoseTest, TinyAndEmptyAnimationsFinishWithoutHanging) {
    auto& st = fig->animationState();
    int completes = 0;
    st.Complete = [&](TrackEntry*) { ++completes; };
    // A microsecond loop over a long step raises no more than the bound of completes per update.
    st.SetAnimation(0, "blink", true);
    // One step of 10 s holds ten million loops of a microsecond; the update must stop at its limit
    // instead of running them all.
    StepFrame(10.0f);
    EXPECT_GT(completes, 0);
    EXPECT_LE(completes, AnimationState::kMaxLoopsPerUpdate);
    // A step this large would overflow an integer loop count, so it checks the limit as well as
    // the speed. The counter was not reset, hence twice the limit for two updates.
    StepFrame(1.0e30f);
    EXPECT_LE(completes, 2 * AnimationState::kMaxLoopsPerUpdate);
    // An empty one-shot completes once, in the first update.
    completes = 0;
    st.SetAnimation(0, "empty", false);
    // Three frames rather than one: a duration of 0 is already over at the start, and later
    // updates must not complete it again.
    Step(3);
    EXPECT_EQ(completes, 1);
}

}  // namespace
