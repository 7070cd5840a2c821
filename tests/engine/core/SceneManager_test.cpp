// Scene requests: applied between frames, never while the frame walks the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Shared by every Recorder, so its order shows how callbacks of different objects interleave.
// SetUp empties it before building the scene and again after the first frame, so a test sees just
// its own entries.
std::vector<std::string> g_log;

// Logs its updates and destruction with the active scene's name; runs `onUpdate` once.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    std::function<void()> onUpdate;

protected:
    void Update() override {
        g_log.push_back(tag_ + ".Update in " + SceneManager::Current().GetActiveScene()->name());
        // The member is emptied before the call, so the function runs once even if it throws, and
        // it runs from a local copy that stays valid while the hook queues the destruction of this
        // component.
        if (auto fn = std::exchange(onUpdate, nullptr)) fn();
    }
    void Awake() override { g_log.push_back(tag_ + ".Awake"); }
    void OnDestroy() override { g_log.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        scenes().AddToBuild("scenes/Main.scene", [](Scene& s) {
            s.CreateRoot("First")->AddComponent<Recorder>("first");
            s.CreateRoot("Second")->AddComponent<Recorder>("second");
        });
        scenes().AddToBuild("scenes/Other.scene", [](Scene& s) {
            s.CreateRoot("Fresh")->AddComponent<Recorder>("fresh");
        });
        scenes().LoadScene("Main");
        // LoadScene only queues the request; outside a frame it has to be applied by hand before
        // the objects exist.
        scenes().ApplySceneRequests();
        Step();  // Start everything
        g_log.clear();
    }
    SceneManager& scenes() { return world.scenes(); }
    // Usable only while Main is loaded and holds the named object, since neither lookup is checked
    // for null. Inside an update it still works after an unload was requested, because the scene
    // stays until the frame is over.
    Recorder* InMain(const char* name) {
        return scenes().GetSceneByName("Main")->Find(name)->GetComponent<Recorder>();
    }
    void Step() { world.Tick(1.0 / 60); }
    World world;
};

TEST_F(SceneManagerTest, ALoadRequestedInsideAnUpdateIsAppliedAfterTheFrame) {
    InMain("First")->onUpdate = [&] {
        scenes().LoadScene("Other");
        // Neither the old scene's removal nor the new scene's creation has begun at this point:
        // the count is still one, and that one is Main.
        EXPECT_EQ(scenes().sceneCount(), 1);
        EXPECT_EQ(scenes().GetSceneByName("Other"), nullptr);
    };
    Step();
    // The whole frame ran in the old scene; the switch came after it, the old objects first.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"first.Update in Main", "second.Update in Main",
                                        "first.OnDestroy", "second.OnDestroy", "fresh.Awake"}));
    ASSERT_EQ(scenes().sceneCount(), 1);
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Other");
    g_log.clear();
    // Other's object woke at the end of the previous Tick, but its first Update belongs to this
    // one.
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"fresh.Update in Other"}));
}

TEST_F(SceneManagerTest, AnAdditiveLoadAndAnUnloadReportDoneOnlyAfterTheFrame) {
    std::shared_ptr<AsyncOperation> load;
    InMain("First")->onUpdate = [&] { load = scenes().LoadSceneAsync("Other"); };
    // First updates before Second, so `load` is already set here; the same frame that made the
    // request must still see it pending.
    InMain("Second")->onUpdate = [&] { EXPECT_FALSE(load->isDone()); };
    Step();
    ASSERT_TRUE(load && load->isDone());
    EXPECT_EQ(scenes().sceneCount(), 2);
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Main");  // additive keeps the active scene

    std::shared_ptr<AsyncOperation> unload;
    InMain("Second")->onUpdate = [&] {
        unload = scenes().UnloadSceneAsync("Main");
        // A requested unload leaves the scene findable for the rest of the frame, just as a
        // requested load stays invisible.
        EXPECT_NE(scenes().GetSceneByName("Main"), nullptr);
    };
    Step();
    ASSERT_TRUE(unload && unload->isDone());
    ASSERT_EQ(scenes().sceneCount(), 1);
    // Main was the active scene, so its unload has to hand that role to the scene that remains.
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Other");
}

TEST_F(SceneManagerTest, ObjectsDestroyedInTheFrameOfTheirScenesUnloadAreFreedOnce) {
    // Destruction runs before the requests; the unload then meets a scene whose objects are
    // already queued or torn down (the sanitizer build catches a double free).
    InMain("First")->onUpdate = [&] {
        Destroy(InMain("Second")->gameObject());
        scenes().UnloadSceneAsync("Main");
        // This destroys the object whose Update is running, after its scene's unload was
        // requested. Both must be deferred, or the lookup here would fail and the component would
        // vanish beneath its own call.
        Destroy(InMain("First")->gameObject());
    };
    Step();
    EXPECT_EQ(scenes().sceneCount(), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "first.OnDestroy"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "second.OnDestroy"), 1);
}

TEST_F(SceneManagerTest, RequestsForScenesOutsideTheBuildListAreLoggedAndChangeNothing) {
    std::vector<std::string> errors;
    // `this` is the key that Remove needs below. The handler writes to the local `errors`, so it
    // must be gone before the test returns.
    Debug::OnLogMessage().Add(
        this, [&](const std::string& text, const std::string&, LogSeverity severity) {
            if (severity == LogSeverity::Error) errors.push_back(text);
        });
    auto op = scenes().LoadSceneAsync("Missing", LoadSceneMode::Single);
    // SetUp registered two scenes, so the valid indices are 0 and 1.
    scenes().LoadScene(7);
    Step();
    Debug::OnLogMessage().Remove(this);
    EXPECT_TRUE(op->isDone());  // a waiting loader is not left hanging
    // The index error is expected first although it was requested second: a bad index is reported
    // ahead of the name that is waiting in the queue.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Scene with build index 7 is not in the build list",
                          "Scene 'Missing' couldn't be loaded: not in the build list"}));
    // A successful Single load would have replaced Main; the failed one must not unload it first.
    ASSERT_EQ(scenes().sceneCount(), 1);
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Main");
}

}  // namespace
