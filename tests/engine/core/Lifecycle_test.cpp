// Component lifecycle: callback order over frames, waking on activation and instantiation,
// deferred destruction, disabling, throwing callbacks, and scene unloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Runs small components through a real world and compares the order in which their callbacks
// arrive. Probe appends each call to this list; the tests create, switch or destroy objects, tick
// the world and compare the list with the expected one. All tests share it, so the fixture empties
// it before each, and many tests clear it again midway to look only at what follows. Calls that
// happen at once show up before a tick, deferred ones after it.
std::vector<std::string> g_log;

// Records every lifecycle call as "<tag>.<Callback>".
class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    std::string tag_;
    Probe* peer = nullptr;
    // Taken inside Start, because a check after the frame could not tell whether the peer woke
    // before or after that moment.
    bool peerAwakeAtMyStart = false;
    bool awoke = false;

protected:
    void Awake() override {
        awoke = true;
        g_log.push_back(tag_ + ".Awake");
    }
    void OnEnable() override { g_log.push_back(tag_ + ".OnEnable"); }
    void Start() override {
        g_log.push_back(tag_ + ".Start");
        if (peer) peerAwakeAtMyStart = peer->awoke;
    }
    void Update() override { g_log.push_back(tag_ + ".Update"); }
    void OnDisable() override { g_log.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag_ + ".OnDestroy"); }
};

// Throws on each frame it is updated, to show that one failing component does not stop the others.
class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        world.scenes().AddToBuild("scenes/Main.scene", [](Scene&) {});
        world.scenes().LoadScene("Main");
        // The load is applied here without a tick, so each test begins with an active scene and no
        // frame behind it.
        world.scenes().ApplySceneRequests();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(1.0 / 60);
    }
    World world;
};

TEST_F(LifecycleTest, OrderOfCallbacksOverFrames) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Probe>("a");
    // No frame has run yet: AddComponent itself wakes and enables a component on an active object.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step(2);
    // Start comes once, in the same frame as the first Update and ahead of it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                               "a.Update"}));
    g_log.clear();
    go->SetActive(false);
    Step();
    go->SetActive(true);
    // The frame spent inactive adds no Update, and coming back repeats neither Awake nor Start.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    auto* parent = GameObject::Create("P");
    // The parent is switched off before the child exists, so adding the probe finds it inactive
    // and wakes nothing.
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Probe>("c");
    Step();
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(LifecycleTest, InstantiatedTreeIsAwakeBeforeAnyStartAndBuiltBeforeAwake) {
    // A prefab is a function that builds its tree under the given parent and returns the component
    // Instantiate hands back.
    Prefab<Probe> prefab = [](GameObject& parent) {
        auto* root = GameObject::Create("Root", &parent);
        auto* a = root->AddComponent<Probe>("root");
        auto* b = GameObject::Create("Child", root)->AddComponent<Probe>("child");
        // The peer sits on the child, which wakes after the root. If the root started straight
        // after its own Awake, it would find the peer asleep.
        a->peer = b;
        // Nothing wakes while the template is being built.
        EXPECT_TRUE(g_log.empty());
        return a;
    };
    auto* holder = GameObject::Create("Holder");
    auto* made = Instantiate(prefab, holder);
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                               "child.OnEnable"}));
    Step();
    EXPECT_TRUE(made->peerAwakeAtMyStart);
    EXPECT_EQ(made->gameObject()->parent(), holder);
}

// Instantiates a probe under its own object when it wakes, as a bootstrap makes its console.
class Spawner : public Component {
protected:
    void Awake() override {
        g_log.push_back("spawner.Awake");
        Prefab<Probe> prefab = [](GameObject& parent) {
            return GameObject::Create("Made", &parent)->AddComponent<Probe>("made");
        };
        // The made tree is woken before this call returns, so its entries fall between the
        // spawner's two.
        Instantiate(prefab, gameObject());
        g_log.push_back("spawner.Awake done");
    }
};

TEST_F(LifecycleTest, ATreeInstantiatedWhileWakingIsAwakeBeforeTheNextComponentWakes) {
    {
        World::Batch scene;
        GameObject::Create("First")->AddComponent<Spawner>();
        // Created before the log is read but expected last: the tree made inside the spawner's
        // Awake does not queue up behind it.
        GameObject::Create("Second")->AddComponent<Probe>("second");
    }
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"spawner.Awake", "made.Awake", "made.OnEnable",
                                        "spawner.Awake done", "second.Awake", "second.OnEnable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredAndSilencesTheComponent) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Probe>("a");
    GameObject::Create("Child", go)->AddComponent<Probe>("child");
    Step();
    g_log.clear();
    Destroy(go);
    // The pointer may be read only until the next tick, while searches skip the object from the
    // moment of the call.
    EXPECT_EQ(go->name(), "A");  // still there until the frame ends
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    Step();
    // The object goes before its child, each with OnDisable followed by OnDestroy. No Update
    // appears, although the frame ran after the call to Destroy.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "child.OnDisable",
                                               "child.OnDestroy"}));
    EXPECT_EQ(world.scenes().GetActiveScene()->rootCount(), 0);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesOnly) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>("a");
    Step();
    g_log.clear();
    p->SetEnabled(false);
    Step();
    p->SetEnabled(true);
    Step();
    // Two frames ran but only the second gives an Update, and Start is not repeated.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update"}));
}

// Left out of the start queue while off or inactive, a component still starts on its first
// frame on, once; a class without its own Update costs nothing per frame but still starts.
class Quiet : public Component {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

TEST_F(LifecycleTest, AComponentOffBeforeItsFirstFrameStartsOnceWhenTurnedOn) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>("a");
    // Adding the probe has already run Awake and OnEnable, so this logs OnDisable and leaves Start
    // still owed.
    p->SetEnabled(false);
    auto* quiet = go->AddComponent<Quiet>();
    Step(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    // Quiet sits on the same object and stayed enabled, so the three frames did run Start for it;
    // only the probe was held back.
    EXPECT_EQ(quiet->starts, 1);
    p->SetEnabled(true);
    Step();
    go->SetActive(false);
    Step(2);
    go->SetActive(true);
    quiet->SetEnabled(false);
    // Switched off and on with no frame between, after the object itself was off for two frames.
    // Neither may bring a second Start.
    quiet->SetEnabled(true);
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable",
                                               "a.OnEnable", "a.Start", "a.Update", "a.OnDisable",
                                               "a.OnEnable", "a.Update"}));
    EXPECT_EQ(quiet->starts, 1);

    // Under an inactive parent from the start: it starts once the parent is activated.
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    auto* late = GameObject::Create("C", parent)->AddComponent<Quiet>();
    Step(2);
    EXPECT_EQ(late->starts, 0);
    parent->SetActive(true);
    Step();
    EXPECT_EQ(late->starts, 1);
}

TEST_F(LifecycleTest, ThrowingCallbackIsReportedAndTheFrameGoesOn) {
    std::vector<std::pair<std::string, LogSeverity>> seen;
    Debug::OnLogMessage().Add(this, [&](const std::string& m, const std::string& where,
                                        LogSeverity s) { seen.push_back({m + "|" + where, s}); });
    // Created ahead of the good probe, so its exception comes first in the frame and would cut off
    // the other's Update if it were not caught.
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Probe>("good");
    Step(2);
    // The listener writes to the local `seen` and has to go before the test returns.
    Debug::OnLogMessage().Remove(this);
    // Two frames give two reports: the component stays enabled after it throws and is called
    // again.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].second, LogSeverity::Exception);
    EXPECT_NE(seen[0].first.find("boom|Update of Thrower on 'Bad'"), std::string::npos);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "good.Update"), 2);
}

TEST_F(LifecycleTest, ScenesUnloadButKeptObjectsSurvive) {
    // The function passed here fills the scene when it is loaded, so "Fresh" proves that it ran.
    world.scenes().AddToBuild("scenes/Other.scene", [](Scene& s) { s.CreateRoot("Fresh"); });
    auto* keep = GameObject::Create("Keep");
    keep->AddComponent<Probe>("keep");
    DontDestroyOnLoad(keep);
    GameObject::Create("Lose")->AddComponent<Probe>("lose");
    g_log.clear();
    auto op = world.scenes().LoadSceneAsync("Other", LoadSceneMode::Single);
    // An asynchronous load only asks for the scene; the switch happens during the next tick.
    EXPECT_FALSE(op->isDone());
    Step();
    EXPECT_TRUE(op->isDone());
    // The kept object adds no scene to the count, although its old scene is gone.
    EXPECT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "Other");
    EXPECT_NE(world.scenes().GetActiveScene()->Find("Fresh"), nullptr);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "lose.OnDestroy"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "keep.OnDestroy"), 0);
    // "lose" has been destroyed, so the probe found here can only be the kept one.
    EXPECT_NE(FindObjectOfType<Probe>(), nullptr);
}

}  // namespace

namespace {

// Components forget their place in the world's lists in O(1); what stays must keep its order.
TEST_F(LifecycleTest, UpdatesKeepWakeOrderAcrossDestructionsAndNewcomers) {
    std::vector<GameObject*> objects;
    for (const char* tag : {"a", "b", "c", "d", "e"}) {
        objects.push_back(GameObject::Create(tag));
        objects.back()->AddComponent<Probe>(tag);
    }
    auto* sleeper = GameObject::Create("Sleeper");  // waits in the start queue while inactive
    sleeper->AddComponent<Probe>("z");
    // It has woken, after e and before f, but is switched off before its first frame and so has
    // neither started nor updated.
    sleeper->SetActive(false);
    Step();
    // Picks the tags of the Update entries in order, so "a.Update" gives "a" and the other
    // callbacks are left out.
    auto updates = [] {
        std::vector<std::string> out;
        for (auto& s : g_log)
            if (s.ends_with(".Update")) out.push_back(s.substr(0, s.find('.')));
        return out;
    };
    // Destroyed in an order unlike the wake order; a newcomer joins while holes are still open.
    Destroy(objects[3]);
    Destroy(objects[1]);
    GameObject::Create("F")->AddComponent<Probe>("f");
    g_log.clear();
    Step(2);
    // Two frames give the same order twice. b and d are missing even from the first, in which they
    // are removed, and f comes last as it woke last.
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "c", "e", "f", "a", "c", "e", "f"}));

    Destroy(objects[0]);
    Destroy(objects[4]);
    sleeper->SetActive(true);
    g_log.clear();
    Step();
    // z woke before f, so it updates before f from its first frame on.
    EXPECT_EQ(updates(), (std::vector<std::string>{"c", "z", "f"}));
}

// A component destroyed before it ever started never starts, and one destroyed with pending
// delayed calls and routines drops them without touching the freed component.
TEST_F(LifecycleTest, ADestroyedComponentLeavesNothingBehindInTheQueues) {
    auto* early = GameObject::Create("Early");
    early->AddComponent<Probe>("early");
    // Awake has run, but the object goes off before its first frame, so it is destroyed with its
    // Start still pending.
    early->SetActive(false);
    auto* busy = GameObject::Create("Busy")->AddComponent<Probe>("busy");
    int fired = 0;
    // Both the delayed call and the routine below count in `fired`, so either one running after
    // the destruction would show.
    busy->Invoke("Later", 0.1f, [&] { ++fired; });
    // The lambda object dies with this statement while the routine lives on, so the counter comes
    // in as a reference parameter, which the routine's own frame keeps. A capture would dangle.
    busy->StartRoutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    }(fired));
    Step();
    // Taken after one frame, since the routine may have counted by then; from here on the number
    // must not move.
    const int firedBefore = fired;
    Destroy(early);
    Destroy(busy->gameObject());
    Step();
    early = nullptr;
    // Ten frames of 1/60 s are about 0.17 s, past the 0.1 s after which the delayed call was due.
    Step(10);
    EXPECT_EQ(fired, firedBefore);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "early.Start"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "busy.OnDestroy"), 1);
}

}  // namespace
