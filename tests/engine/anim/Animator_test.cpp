// Animator state machines against stepped frames: triggers, normalised time, poses.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// A menu-like machine: "hide" (default) and "show", each 0.5 s, entered from any state.
std::shared_ptr<AnimatorController> MenuController() {
    auto show = std::make_shared<AnimationClip>("show", 0.5f);
    show->Alpha("", {{0, 0}, {0.5f, 1}}).Scale("Panel", {{0, {0.5f, 0.5f, 1}}, {0.5f, {1, 1, 1}}});
    auto hide = std::make_shared<AnimationClip>("hide", 0.5f);
    hide->Alpha("", {{0, 1}, {0.5f, 0}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("hide", hide).AddState("show", show);
    c->AddAnyStateTransition("show", "show").AddAnyStateTransition("hide", "hide");
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu = GameObject::Create("Menu");
        group = menu->AddComponent<CanvasGroup>();
        panel = GameObject::Create("Panel", menu);
        animator = menu->AddComponent<Animator>();
        animator->SetController(MenuController());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(1.0 / 60);
    }
    World world;
    GameObject* menu = nullptr;
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerEntersStateAndNormalisedTimeGrowsPastOne) {
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("hide"));
    animator->SetTrigger("show");
    Step();  // enters "show" at time 0 and shows its first pose
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("show"));
    EXPECT_TRUE(info.IsName("Base Layer.show"));
    EXPECT_FALSE(info.IsName("hide"));
    EXPECT_EQ(info.normalizedTime, 0.0f);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(animator->IsTriggerSet("show"));  // used by the transition

    Step(15);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(panel->rectTransform().localScale().x, 0.75f, 1e-4f);
    Step(14);
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    Step();
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f - 1e-5f);
    EXPECT_EQ(group->alpha(), 1.0f);
    Step(15);  // a clip that does not loop holds its last pose while time runs on
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4f);
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAndTriggerWaitsForItsTransition) {
    animator->SetTrigger(Animator::StringToHash("show"));
    animator->ResetTrigger("show");
    Step(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("hide"));

    // A trigger with no transition from the current state stays set until one exists.
    auto c = std::make_shared<AnimatorController>();
    c->AddState("idle", nullptr).AddState("run", nullptr).AddState("done", nullptr);
    c->AddTransition("run", "done", "finish").AddTransition("idle", "run", "go");
    animator->SetController(c);
    animator->SetTrigger("finish");
    Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_TRUE(animator->IsTriggerSet("finish"));
    animator->SetTrigger("go");
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("done"));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndUnscaledModeIgnoresTimeScale) {
    animator->SetTrigger("show");
    Step(7);  // enter, then 6 frames
    const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_NEAR(t, 0.2f, 1e-4f);
    animator->SetEnabled(false);
    Step(10);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    animator->SetEnabled(true);
    world.timeScale = 0;
    Step(6);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Step(6);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t + 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, AtRestItsTimeRunsOnHoldsWhileOffAndATriggerMovesItAgain) {
    // "show" ends after 30 frames; from then on nothing steps the held pose, yet its time runs
    // as if it were stepped, stops while the animator is off, and a trigger still plays "hide".
    animator->SetTrigger("show");
    Step(31);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1, 1e-3f);
    Step(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2, 1e-3f);
    animator->SetEnabled(false);
    Step(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2, 1e-3f);
    animator->SetEnabled(true);
    Step(15);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-3f);
    EXPECT_EQ(group->alpha(), 1.0f);
    animator->SetTrigger("hide");
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("hide"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Step(30);
    EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(AnimatorTest, ExitTransitionLoopingClipAndActiveTrack) {
    auto pulse = std::make_shared<AnimationClip>("pulse", 0.25f, true);
    pulse->Tint("Panel", {{0, Color{1, 0, 0, 1}}, {0.25f, Color{0, 0, 1, 1}}});
    auto intro = std::make_shared<AnimationClip>("intro", 0.1f);
    intro->Active("Panel", {{0, false}, {0.05f, true}});
    auto image = panel->AddComponent<Image>();
    auto c = std::make_shared<AnimatorController>();
    c->AddState("intro", intro).AddState("pulse", pulse).AddExitTransition("intro", "pulse");
    animator->SetController(c);

    Step();
    EXPECT_FALSE(panel->activeSelf());
    Step(3);  // 0.05 s: the step key switches it on
    EXPECT_TRUE(panel->activeSelf());
    Step(3);  // 0.1 s: the clip has ended
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("intro"));
    Step();  // the exit transition runs on the next step
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("pulse"));
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
    Step(30);  // 0.5 s: two loops done, back at the start pose
    const auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 2.0f, 1e-3f);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(image->color().r, 1.0f, 1e-2f);
}

TEST_F(AnimatorTest, DeactivationResetsPlayJumps) {
    animator->SetTrigger("show");
    Step(5);
    menu->SetActive(false);
    menu->SetActive(true);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("hide"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    animator->Play("show", 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("show"));
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
}

}  // namespace

namespace {

// The animation system forgets animators in O(1), leaving holes it closes later; the animators
// that stay must keep stepping once per frame, whatever the order of removal.
TEST_F(AnimatorTest, SurvivorsStepOncePerFrameWhileOthersAreDestroyed) {
    std::vector<Animator*> all{animator};
    for (int i = 0; i < 7; ++i) {
        auto* o = GameObject::Create("Menu" + std::to_string(i));
        o->AddComponent<CanvasGroup>();
        all.push_back(o->AddComponent<Animator>());
        all.back()->SetController(MenuController());
    }
    Step();
    for (auto* a : all) a->SetTrigger("show");
    Step();  // all enter "show" at time 0
    for (int i : {6, 1, 3, 0, 7}) Destroy(all[static_cast<size_t>(i)]->gameObject());
    Step(5);
    auto* late = GameObject::Create("Late")->AddComponent<Animator>();
    late->SetController(MenuController());
    Destroy(all[2]->gameObject());  // one more hole after the newcomer
    Step(10);
    for (int i : {4, 5})
        EXPECT_NEAR(all[static_cast<size_t>(i)]->GetCurrentAnimatorStateInfo(0).normalizedTime,
                    0.5f, 1e-4f);
    late->SetTrigger("show");
    Step(16);  // one frame to enter, fifteen to reach half-way
    EXPECT_NEAR(late->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

}  // namespace
