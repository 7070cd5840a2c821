// Tests of the menu manager and the base menu: registration, showing and hiding by class and by
// reference, other menus and link menus, animated completion, and the failure paths.
#include "framework/menus/MenusController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/debug/Log.h"
#include "framework/menus/AnimatorHash.h"
#include "framework/menus/MenuAnimations.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::debug::Log;
using org::velmora::framework::template_::game::constants::AnimatorHash;
using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::framework::template_::game::menus::AddMenuAnimator;
using org::velmora::framework::template_::game::menus::BaseMenu;
using org::velmora::framework::template_::game::menus::MenuData;

namespace {

// Shared by all probes, so one list shows the order of calls across several menus. It outlives a
// test, which is why SetUp empties it.
std::vector<std::string> g_calls;

// Records every virtual call as "<name>.<Operation>"; SetData also records the "k" entry.
class Probe : public BaseMenu {
public:
    void SetData(const MenuData* data) override {
        std::string value = "null";
        // Three outcomes stay apart in the record: "null" for no table, "-" for a table without a
        // string under "k", and otherwise the string itself.
        if (data) value = data->Get<std::string>("k") ? *data->Get<std::string>("k") : "-";
        g_calls.push_back(gameObject()->name() + ".SetData(" + value + ")");
    }
    // Starts as true, so a test that expects false also fails when HideComplete was not called at
    // all.
    bool activeAtHideComplete = true;

protected:
    void ShowStart() override { g_calls.push_back(gameObject()->name() + ".ShowStart"); }
    void HideStart() override { g_calls.push_back(gameObject()->name() + ".HideStart"); }
    void ShowComplete() override { g_calls.push_back(gameObject()->name() + ".ShowComplete"); }
    void HideComplete() override {
        // Sampled inside the callback because the order matters: once Hide has returned, the
        // object is inactive whichever of the two came first.
        activeAtHideComplete = gameObject()->activeSelf();
        g_calls.push_back(gameObject()->name() + ".HideComplete");
    }
};
// The number makes each alias a type of its own. The controller looks menus up by their type, so
// MenuA and MenuB need different typeids even though their behavior is the same.
template <int N>
class Menu : public Probe {};
using MenuA = Menu<1>;
using MenuB = Menu<2>;
using NavMenu = Menu<3>;
using Unregistered = Menu<4>;

// Usage order for a test: create the menus with AddMenu, set their public fields, then call
// AddController, whose Step runs the controller's Init on them.
class MenusTest : public gmtest::GameFixture {
protected:
    MenusTest() : GameFixture("menus") {}
    void SetUp() override {
        GameFixture::SetUp();
        g_calls.clear();
        root = engine::GameObject::Create("Canvas");
    }

    template <typename T>
    T* AddMenu(const std::string& name, bool animated = false) {
        // The animator goes on before the menu component, so the menu can find it when it wakes.
        // The opposite order has its own test, AnimatorAddedAfterTheMenuWokeIsUsedFromInit.
        auto* go = engine::GameObject::Create(name, root);
        if (animated) {
            AddMenuAnimator(*go);
        }
        return go->AddComponent<T>();
    }
    // Builds the controller with the given menus and runs its start (Init and the start menu).
    MenusController* AddController(std::vector<BaseMenu*> menus, BaseMenu* start) {
        auto* go = engine::GameObject::Create("Menus", root);
        auto* controller = go->AddComponent<MenusController>();
        // The fields can be filled after AddComponent because the controller reads them in its
        // start, which runs in the Step below. Set after that Step, they would miss Init.
        controller->_menus = std::move(menus);
        controller->_startMenu = start;
        Step();
        // Drops the callbacks of the start menu, so a test's expected list begins with its own
        // first call.
        g_calls.clear();
        return controller;
    }
    using GameFixture::Logged;
    // Compares the whole stored text, color tags included. Declaring this overload hides the
    // inherited Logged functions, hence the using line above it.
    bool Logged(const std::string& line) const {
        for (const auto& entry : Log::Logs)
            if (entry.Text == line) return true;
        return false;
    }
    int CountCalls(const std::string& call) const {
        return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call));
    }

    engine::GameObject* root = nullptr;
};

using Calls = std::vector<std::string>;

// Builds the controller by hand instead of through AddController, because that helper clears
// g_calls and the calls made during start are the subject here.
TEST_F(MenusTest, StartRegistersHidesAllAndShowsStartMenuWithoutData) {
    auto* a = AddMenu<MenuA>("A");
    auto* b = AddMenu<MenuB>("B");
    auto* nav = AddMenu<NavMenu>("Nav");
    a->_needHideOtherMenus = false;
    a->_linkMenus = {nav};
    auto* go = engine::GameObject::Create("Menus", root);
    auto* controller = go->AddComponent<MenusController>();
    controller->_menus = std::vector<BaseMenu*>{a, b, nav};
    controller->_startMenu = a;
    // Checked before Step: the instance is set as soon as the component is added, without waiting
    // for the controller's start.
    EXPECT_EQ(MenusController::Instance(), controller);
    Step();

    EXPECT_TRUE(
        Logged("<color=#ffffffff><b>[DEBUG]:</b> MenusController.Init type = "
               "(anonymous namespace).Menu<1></color>"));
    // The start menu does not hide others, yet its link menu is shown; SetData is never called.
    EXPECT_EQ(g_calls,
              (Calls{"Nav.ShowStart", "Nav.ShowComplete", "A.ShowStart", "A.ShowComplete"}));
    EXPECT_TRUE(controller->IsShow<MenuA>());
    EXPECT_TRUE(controller->IsShow<NavMenu>());
    EXPECT_FALSE(controller->IsShow<MenuB>());
    // B was put away by Init without any callback, as the call list above has no entry for it.
    // Initial hiding is a plain deactivation, not a Hide.
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(MenusTest, ShowByClassPassesDataAndHidesOthers) {
    auto* a = AddMenu<MenuA>("A");
    auto* b = AddMenu<MenuB>("B");
    auto* controller = AddController({a, b}, a);
    MenuData data{{"k", std::string("cell")}};
    controller->Show<MenuB>(&data);
    // The order is the point: without animators the old menu finishes hiding before the new one
    // gets its data, and the data arrives before ShowStart, so ShowStart can already use it.
    EXPECT_EQ(g_calls, (Calls{"A.HideStart", "A.HideComplete", "B.SetData(cell)", "B.ShowStart",
                              "B.ShowComplete"}));
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    g_calls.clear();
    controller->Hide<MenuB>();
    EXPECT_EQ(g_calls, (Calls{"B.HideStart", "B.HideComplete"}));
    // The object is deactivated first and HideComplete is called afterwards, so a menu must not
    // count on being active in that callback.
    EXPECT_TRUE(b->activeAtHideComplete == false);
}

TEST_F(MenusTest, ShowingAShownMenu) {
    auto* a = AddMenu<MenuA>("A");
    auto* b = AddMenu<MenuB>("B");
    b->_needHideOtherMenus = false;
    auto* controller = AddController({a, b}, a);
    // B does not hide others, so after this call both A and B are shown. Both halves of the test
    // start from that state.
    controller->Show<MenuB>();
    g_calls.clear();

    // Without hiding others: only the new table arrives.
    MenuData second{{"k", std::string("two")}};
    controller->Show<MenuB>(&second);
    EXPECT_EQ(g_calls, (Calls{"B.SetData(two)"}));

    // Hiding others: the shown menu is hidden and shown again within the call.
    g_calls.clear();
    // A keeps the default of hiding others, and that includes A itself. Show without an argument
    // hands over a null table, which replaces whatever the menu was given before.
    controller->Show<MenuA>();
    EXPECT_EQ(g_calls, (Calls{"A.HideStart", "A.HideComplete", "B.HideStart", "B.HideComplete",
                              "A.SetData(null)", "A.ShowStart", "A.ShowComplete"}));
}

TEST_F(MenusTest, ShowingAShownAnimatedMenuLeavesOnlyTheShowTrigger) {
    auto* a = AddMenu<MenuA>("A", true);
    auto* controller = AddController({a}, a);
    // Lets the show animation of the start menu run out, so the next Show meets a menu that is
    // fully shown.
    Step(30);
    g_calls.clear();
    controller->Show<MenuA>();
    // Neither HideComplete nor ShowComplete appears: with an animator both wait for an animation
    // state to end, and no frame has run since the call.
    EXPECT_EQ(g_calls, (Calls{"A.HideStart", "A.SetData(null)", "A.ShowStart"}));
    EXPECT_TRUE(a->animator()->IsTriggerSet("show"));
    // The hide inside Show set this trigger and the show has to take it back. Left set, it would
    // still be waiting in the animator and could send the menu into its hide state.
    EXPECT_FALSE(a->animator()->IsTriggerSet("hide"));
    EXPECT_TRUE(a->animator()->enabled());
}

TEST_F(MenusTest, LinkMenusTravelWithTheirMenu) {
    auto* a = AddMenu<MenuA>("A");
    auto* b = AddMenu<MenuB>("B");
    auto* nav = AddMenu<NavMenu>("Nav");
    a->_linkMenus = {nav};
    // Nav is not in the controller's list. It is reached through A's links alone, and that is
    // enough for it to be initialized and shown.
    auto* controller = AddController({a, b}, a);
    EXPECT_TRUE(nav->IsShow());

    // B has no link menus: A's link is collected and hidden with A.
    controller->Show<MenuB>();
    EXPECT_FALSE(a->IsShow());
    EXPECT_FALSE(nav->IsShow());
    EXPECT_EQ(CountCalls("Nav.HideStart"), 1);

    // B lists the same link: it stays shown and gets no hide.
    controller->Show<MenuA>();
    // The list is changed long after Init and still counts in the next Show, so links are read at
    // the time of the call. A was shown again first to bring Nav back.
    b->_linkMenus = {nav};
    g_calls.clear();
    controller->Show<MenuB>();
    EXPECT_TRUE(nav->IsShow());
    // Together with the next check: a link shared by the old and the new menu is left untouched,
    // rather than hidden and shown again, which would make it flicker or replay its animation.
    EXPECT_EQ(CountCalls("Nav.HideStart"), 0);
    EXPECT_EQ(CountCalls("Nav.ShowStart"), 0);

    // Hiding a menu by reference leaves its link menus alone.
    controller->Hide(b);
    EXPECT_TRUE(nav->IsShow());
}

TEST_F(MenusTest, HideRaisesOnHideMenuAlsoWhenNotShown) {
    auto* a = AddMenu<MenuA>("A");
    auto* b = AddMenu<MenuB>("B");
    auto* controller = AddController({a, b}, a);
    std::vector<BaseMenu*> hidden;
    // The event reports requests to hide, not changes of state: it is raised for B although B was
    // not shown, while g_calls proves that B got no HideStart or HideComplete.
    controller->OnHideMenu.Add(this, [&](BaseMenu* menu) { hidden.push_back(menu); });
    controller->Hide(b);
    controller->Hide(a);
    EXPECT_EQ(hidden, (std::vector<BaseMenu*>{b, a}));
    EXPECT_EQ(g_calls, (Calls{"A.HideStart", "A.HideComplete"}));
    // Hiding others on a show does not raise it.
    hidden.clear();
    controller->Show<MenuB>();
    EXPECT_TRUE(hidden.empty());
}

TEST_F(MenusTest, AnimatedShowAndHideCompleteOnceWhenTheirStateEnds) {
    auto* a = AddMenu<MenuA>("A", true);
    // Without a start menu nothing is shown after Init, so the Show below is the first one this
    // menu gets.
    auto* controller = AddController({a}, nullptr);
    controller->Show<MenuA>();
    EXPECT_EQ(g_calls, (Calls{"A.SetData(null)", "A.ShowStart"}));
    // Runs well past the end of the animation, so a completion raised again on a later frame would
    // be counted too.
    Step(60);
    EXPECT_EQ(CountCalls("A.ShowComplete"), 1);
    // The animator is switched off once the show has completed and has to be enabled again for the
    // next animation, as the hide below shows.
    EXPECT_FALSE(a->animator()->enabled());
    // Counted instead of looked up with Logged, which would not notice a second "end show" line.
    EXPECT_EQ(std::count_if(Log::Logs.begin(), Log::Logs.end(),
                            [](const Log::LogData& e) {
                                return e.Text ==
                                       "<color=#ffffffff><b>[DEBUG]:</b> end show A "
                                       "</color>";
                            }),
              1);

    controller->Hide<MenuA>();
    EXPECT_TRUE(a->gameObject()->activeSelf());  // stays active while the hide animation runs
    Step(60);
    EXPECT_EQ(CountCalls("A.HideComplete"), 1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(Logged("<color=#ffffffff><b>[DEBUG]:</b> end hide A </color>"));
}

TEST_F(MenusTest, HideDuringShowNeverCompletesTheShow) {
    auto* a = AddMenu<MenuA>("A", true);
    auto* controller = AddController({a}, nullptr);
    controller->Show<MenuA>();
    // Three frames leave the show unfinished, so the hide interrupts it. Its completion must then
    // be dropped, or the menu would report being shown while it is on its way out.
    Step(3);
    controller->Hide<MenuA>();
    Step(60);
    EXPECT_EQ(CountCalls("A.ShowComplete"), 0);
    EXPECT_EQ(CountCalls("A.HideComplete"), 1);
    EXPECT_FALSE(a->gameObject()->activeSelf());

    // And a show during the hide completes the show only.
    g_calls.clear();
    // Show, hide and show again, two frames apart, so each animation is cut off by the next. The
    // last request decides: one ShowComplete, no HideComplete, and the object stays active.
    controller->Show<MenuA>();
    Step(2);
    controller->Hide<MenuA>();
    Step(2);
    controller->Show<MenuA>();
    Step(60);
    EXPECT_EQ(CountCalls("A.HideComplete"), 0);
    EXPECT_EQ(CountCalls("A.ShowComplete"), 1);
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(MenusTest, LaterMenuOfTheSameClassWins) {
    auto* first = AddMenu<MenuA>("First");
    auto* second = AddMenu<MenuA>("Second");
    // Both objects are deactivated by Init, although the class can lead to one of them. If the
    // replaced menu were skipped, it would stay on screen with no way to reach it by class.
    auto* controller = AddController({first, second}, nullptr);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());
    controller->Show<MenuA>();
    EXPECT_TRUE(second->IsShow());
    EXPECT_FALSE(first->IsShow());
    EXPECT_EQ(controller->Find(typeid(MenuA)), second);
}

TEST_F(MenusTest, UnregisteredClassIsSilentlyIgnored) {
    auto* a = AddMenu<MenuA>("A");
    auto* stray = AddMenu<Unregistered>("Stray");
    // The stray menu is passed as start menu but is not in the list, so the lookup by its class
    // finds nothing and the start shows no menu.
    auto* controller = AddController({a}, stray);
    // The start menu's class is not registered: nothing is shown.
    EXPECT_FALSE(a->IsShow());
    // Remembered to prove silence: the three calls below must not add a single log entry, whether
    // error or debug.
    const auto before = Log::Logs.size();
    controller->Show<Unregistered>();
    controller->Hide<Unregistered>();
    EXPECT_FALSE(controller->IsShow<Unregistered>());
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Log::Logs.size(), before);
}

TEST_F(MenusTest, AbsentMenusAndMenuArguments) {
    auto* a = AddMenu<MenuA>("A");
    auto* go = engine::GameObject::Create("Menus", root);
    auto* controller = go->AddComponent<MenusController>();
    // _menus is deliberately left unset. Init reports that, and the controller stays usable: calls
    // by class find nothing and HideMenus returns an empty result.
    controller->_startMenu = a;
    Step();
    EXPECT_TRUE(Logged("<color=#ff0000ff><b>[ERROR]:</b> Fail init menus. Menus is null </color>"));
    controller->Show<MenuA>();
    EXPECT_FALSE(controller->IsShow<MenuA>());
    EXPECT_TRUE(controller->HideMenus().empty());

    // A null menu reference is reported as an error, unlike an unknown class, which is ignored
    // without a message.
    controller->Show(nullptr);
    controller->Hide(nullptr);
    EXPECT_TRUE(
        Logged("<color=#ff0000ff><b>[ERROR]:</b> MenusController.Show menu is null</color>"));
    EXPECT_TRUE(
        Logged("<color=#ff0000ff><b>[ERROR]:</b> MenusController.Hide menu is null</color>"));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(MenusTest, LinkCycleIsReportedNotFollowedForever) {
    auto* a = AddMenu<MenuA>("A");
    auto* b = AddMenu<MenuB>("B");
    a->_linkMenus = {b};
    b->_linkMenus = {a};
    // Init goes from A to B and back to A, where it stops and logs the name of the menu it met
    // again. B is not in the list, yet it is deactivated as a link of A.
    AddController({a}, nullptr);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(
        Logged("<color=#ff0000ff><b>[ERROR]:</b> BaseMenu.Init link menus form a cycle at "
               "A</color>"));
}

TEST_F(MenusTest, InstanceIsTheNewestControllerUntilItIsDestroyed) {
    auto* first = AddController({}, nullptr);
    auto* second = AddController({}, nullptr);
    EXPECT_EQ(MenusController::Instance(), second);
    // Destruction takes effect in the following Step. The instance then becomes null and does not
    // fall back to the first controller, although that one still exists.
    engine::Destroy(second->gameObject());
    Step();
    EXPECT_EQ(MenusController::Instance(), nullptr);
    (void)first;
}

TEST_F(MenusTest, MenuAnimationFadesAndScalesTheWholeMenu) {
    auto* a = AddMenu<MenuA>("A", true);
    auto* controller = AddController({a}, nullptr);
    auto* group = a->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    world.timeScale = 0;  // menus animate on real time
    controller->Show<MenuA>();
    // Six frames land in the middle of the fade. The wide bounds of 0.2 and 0.8 prove that it is
    // under way without fixing its exact curve.
    Step(6);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.8f);
    EXPECT_LT(a->rectTransform().localScale().x, 1.0f);
    Step(20);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(a->rectTransform().localScale().x, 1.0f);
    controller->Hide<MenuA>();
    Step(20);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(MenusTest, AnimatorAddedAfterTheMenuWokeIsUsedFromInit) {
    auto* go = engine::GameObject::Create("Late", root);
    auto* late = go->AddComponent<MenuA>();
    // Added after the menu component, so a lookup made when the menu woke would have found no
    // animator. Init, which runs later in AddController, has to look again.
    AddMenuAnimator(*go);
    auto* controller = AddController({late}, nullptr);
    EXPECT_NE(late->animator(), nullptr);
    controller->Show<MenuA>();
    EXPECT_EQ(CountCalls("Late.ShowComplete"), 0);  // animated, not instant
    Step(30);
    EXPECT_EQ(CountCalls("Late.ShowComplete"), 1);
}

TEST(MenuDataTest, ValuesOfAnyTypeByStringKey) {
    // A type local to this test, which shows that the table needs no knowledge of the types it
    // stores.
    struct Cell {
        int index;
    };
    MenuData data{{"LevelCell", Cell{7}}};
    data.Set("title", std::string("Horse"));
    data.Set("count", 3);
    ASSERT_NE(data.Get<Cell>("LevelCell"), nullptr);
    EXPECT_EQ(data.Get<Cell>("LevelCell")->index, 7);
    EXPECT_EQ(*data.Get<std::string>("title"), "Horse");
    // Get does not convert: asking for the wrong type gives null, the same answer as for a missing
    // key, so callers have to check the pointer.
    EXPECT_EQ(data.Get<std::string>("count"), nullptr);  // another type
    EXPECT_EQ(data.Get<int>("missing"), nullptr);
    data.Set("count", 4);
    // Setting an existing key replaces its value. The table therefore still has three entries:
    // LevelCell, title and count.
    EXPECT_EQ(*data.Get<int>("count"), 4);
    EXPECT_EQ(data.Count(), 3);
    EXPECT_TRUE(data.Remove("title"));
    EXPECT_FALSE(data.Has("title"));
}

}  // namespace
