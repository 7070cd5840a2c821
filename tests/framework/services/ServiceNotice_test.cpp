// Notices over the current screen: localized text with its values, one at a time, on a canvas kept
// across scenes above the game, gone after its time or a tap.
#include "framework/services/ServiceNotice.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/JsonPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/services/LocalizationsData.h"
#include "framework/services/ServiceLocalization.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestFolder.h"

namespace {

using org::velmora::framework::models::LanguageId;
using org::velmora::framework::models::LocalizationsData;
using org::velmora::framework::models::TextAsset;
using org::velmora::framework::services::NoticeView;
using org::velmora::framework::services::ServiceLocalization;
using org::velmora::framework::services::ServiceNotice;

class NoticeTest : public gmtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ServiceNotice::ResetInstance();
        auto data = std::make_shared<LocalizationsData>();
        data->DefaultLanguageId = LanguageId::English;
        data->Languages.push_back(
            {LanguageId::English,
             std::make_shared<TextAsset>(TextAsset{
                 "en", "cannot___Not saved ({0}) in {1}\nkept___Kept as {0}, {0} again\n"})});
        ServiceLocalization::Instance().Init(data);
    }
    void TearDown() override {
        ServiceNotice::ResetInstance();
        GameFixture::TearDown();
    }
    NoticeView* View() const { return engine::FindObjectOfType<NoticeView>(); }
    bool Shown() const { return View() && View()->_panel->activeSelf(); }
};

TEST_F(NoticeTest, FormatFillsNumberedPlaceholders) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"{1}{0}{1}", {"x", "y"}, "yxy"},
        {"{2} stays, {} too, {x} too", {"a"}, "{2} stays, {} too, {x} too"},
        {"no braces", {"a"}, "no braces"},
        {"{0}", {"{1}"}, "{1}"},  // a value is not read for placeholders again
        {"open {0", {"a"}, "open {0"},
    };
    for (const Case& c : cases) EXPECT_EQ(ServiceNotice::Format(c.text, c.args), c.expected);
}

TEST_F(NoticeTest, NoticesShowOneAtATimeUntilTheirTimeOrATap) {
    auto& notices = ServiceNotice::Instance();
    EXPECT_EQ(View(), nullptr);  // nothing is built before the first notice
    notices.Show("cannot", {"Permission denied", "/data"});
    notices.Show("kept", {"LevelsData.gd.damaged-1"});
    notices.Show("missing key");
    EXPECT_EQ(notices.current(), "Not saved (Permission denied) in /data");
    EXPECT_EQ(View()->_text->text(), notices.current());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(notices.pending(), 2u);

    // Its canvas draws above the game's, and it survives a scene change.
    auto* root = View()->gameObject();
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->sortingOrder(), ServiceNotice::SORTING_ORDER);
    world.scenes().AddToBuild("scenes/Other.scene", [](engine::Scene&) {});
    world.scenes().LoadScene("Other");
    world.scenes().ApplySceneRequests();
    Step(1);
    ASSERT_NE(View(), nullptr);

    // Real time, so a paused game still clears it.
    world.timeScale = 0;
    Step(79, 0.1);
    EXPECT_EQ(notices.current(), "Not saved (Permission denied) in /data");
    Step(2, 0.1);
    EXPECT_EQ(notices.current(), "Kept as LevelsData.gd.damaged-1, LevelsData.gd.damaged-1 again");
    EXPECT_TRUE(Shown());

    // A tap takes it away at once; a key without a text shows the key.
    View()->_panel->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(notices.current(), "missing key");
    Step(85, 0.1);
    EXPECT_EQ(notices.current(), "");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(notices.pending(), 0u);

    // The timer of a dismissed notice does not cut the next one short.
    notices.Show("kept", {"a"});
    Step(50, 0.1);
    View()->_panel->GetComponent<engine::Button>()->Press();
    notices.Show("kept", {"b"});
    Step(40, 0.1);
    EXPECT_EQ(notices.current(), "Kept as b, b again");
}

TEST_F(NoticeTest, ShowOnceTellsOneCauseOnceInARun) {
    auto& notices = ServiceNotice::Instance();
    notices.ShowOnce("cannot", {"Permission denied", "/data"});
    notices.ShowOnce("cannot", {"Permission denied", "/data"});  // queued behind: dropped
    notices.ShowOnce("cannot", {"No space left on device", "/data"});
    EXPECT_EQ(notices.pending(), 1u);
    notices.Dismiss();
    notices.Dismiss();
    notices.ShowOnce("cannot", {"Permission denied", "/data"});  // long gone: still dropped
    EXPECT_EQ(notices.current(), "");
    notices.Show("cannot", {"Permission denied", "/data"});  // Show always shows
    EXPECT_EQ(notices.current(), "Not saved (Permission denied) in /data");
}

// The stored language is read from the preferences file while the texts load: a damaged file
// found by that very read is told in the language, not by its key.
TEST_F(NoticeTest, ANoticeRaisedWhileTheTextsLoadWaitsForThem) {
    ServiceLocalization::ResetInstance();
    gmtest::WriteText(dataFolder / "preferences.json", "{\"CurrentLanguage\": \"Engl");
    engine::JsonPreferencesOptions options;
    options.utcClock = [] { return engine::UtcTimePoint(std::chrono::seconds(1'700'000'000)); };
    engine::Platform::SetPreferences(
        std::make_unique<engine::JsonPreferences>(dataFolder, options));
    engine::JsonPreferences::OnProblem().Add(this, [](const engine::PreferencesProblem& p) {
        ServiceNotice::Instance().Show("kept", {p.keptAs});
    });
    auto data = std::make_shared<LocalizationsData>();
    data->DefaultLanguageId = LanguageId::English;
    data->Languages.push_back({LanguageId::English, std::make_shared<TextAsset>(
                                                        TextAsset{"en", "kept___Kept as {0}\n"})});
    ServiceLocalization::Instance().Init(data);
    engine::JsonPreferences::OnProblem().Remove(this);
    Step(2);
    EXPECT_EQ(ServiceNotice::Instance().current(),
              "Kept as preferences.json.damaged-20231114T221320Z");
    EXPECT_TRUE(Shown());
}

}  // namespace
