// Localization: the file format's edge cases, the language choice at start and on change with
// its fallbacks, lookups and their messages, and the text view following language changes.
#include "framework/services/ServiceLocalization.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "framework/services/LocalizedTextView.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::items::LocalizedTextView;
using org::velmora::framework::models::LanguageData;
using org::velmora::framework::models::LanguageId;
using org::velmora::framework::models::LocalizationsData;
using org::velmora::framework::models::TextAsset;
using org::velmora::framework::services::ServiceLocalization;

namespace {

std::shared_ptr<const TextAsset> File(std::string text) {
    return std::make_shared<TextAsset>(TextAsset{"file", std::move(text)});
}

class LocalizationTest : public gmtest::GameFixture {
protected:
    // English (the default) and Russian have files; German is listed without one.
    std::shared_ptr<LocalizationsData> Data() {
        auto data = std::make_shared<LocalizationsData>();
        data->DefaultLanguageId = LanguageId::English;
        data->Languages.push_back({LanguageId::English, File("hello___Hello\nbye___Bye\n")});
        data->Languages.push_back({LanguageId::Russian, File("hello___Привет\n")});
        data->Languages.push_back({LanguageId::German, nullptr});
        return data;
    }
    ServiceLocalization& L() { return ServiceLocalization::Instance(); }
};

TEST_F(LocalizationTest, FileLinesSplitAtTheFirstSeparatorWithBadLinesReported) {
    L().Init(Data());
    Log::Logs.clear();
    auto file = File(
        "a___b___c\r\n"  // CR LF: the empty line between is skipped
        "___lost\n"
        "empty___\n"
        "no separator here\n"
        "a___second\n"
        "spaced ___ kept as is\r"
        "last___line");
    L().InitMap(file.get());
    EXPECT_EQ(L().GetStrById("a"), "b___c");
    EXPECT_EQ(L().GetStrById("spaced "), " kept as is");
    EXPECT_EQ(L().GetStrById("last"), "line");
    EXPECT_EQ(L().Count(), 3);
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceLocalization.InitMap",
                       "Wrong pair key = ''   value = 'lost'"));
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceLocalization.InitMap",
                       "Wrong pair key = 'empty'   value = ''"));
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceLocalization.InitMap", "Duplicate key 'a'"));
    EXPECT_EQ(CountLogs(LogType::ERROR), 3);

    // CR LF and LF files give the same map.
    auto lf = File("x___1\ny___2\n");
    auto crlf = File("x___1\r\ny___2\r\n");
    L().InitMap(lf.get());
    std::string viaLf = L().GetStrById("x") + L().GetStrById("y");
    L().InitMap(crlf.get());
    EXPECT_EQ(L().GetStrById("x") + L().GetStrById("y"), viaLf);
    EXPECT_EQ(L().Count(), 2);

    L().InitMap(nullptr);  // keeps the old map
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceLocalization.InitMap", "textAsset is null"));
    EXPECT_EQ(L().Count(), 2);
}

TEST_F(LocalizationTest, TheStoredLanguageIsUsedWhenItHasDataElseTheDefaultsTexts) {
    struct Case {
        const char* stored;  // null: nothing stored
        LanguageId current;
        const char* hello;
    };
    const Case cases[] = {
        {nullptr, LanguageId::English, "Hello"},   {"Russian", LanguageId::Russian, "Привет"},
        {"russian", LanguageId::English, "Hello"},  // names are case-sensitive
        {"French", LanguageId::French, "Hello"},  // no data: kept, the default's texts load
        {"German", LanguageId::German, "hello"},  // listed without a file: nothing loads
        {"Klingon", LanguageId::English, "Hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        engine::PreferenceMap stored;
        if (c.stored) stored["CurrentLanguage"] = std::string(c.stored);
        InstallPreferences(stored);
        ServiceLocalization::ResetInstance();
        L().Init(Data());
        EXPECT_EQ(L().CurrentLanguage(), c.current);
        EXPECT_EQ(L().GetStrById("hello"), c.hello);
    }
}

TEST_F(LocalizationTest, LookupsReturnTheIdWhenThereIsNoText) {
    EXPECT_EQ(L().GetStrById("hello"), "hello");  // before Init: silent
    EXPECT_EQ(L().GetStrById(""), "");
    EXPECT_EQ(CountLogs(LogType::ERROR), 0);

    L().Init(Data());
    EXPECT_EQ(L().GetStrById(""), "");
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceLocalization.GetStrById", "id is null or empty"));
    EXPECT_EQ(L().GetStrById("missing"), "missing");
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceLocalization.GetStrById",
                       "not find str for id 'missing' for language 'English'"));
}

TEST_F(LocalizationTest, InitWithoutDataOrWithoutAnyUsableLanguageIsReported) {
    L().Init(nullptr);
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceLocalization.Init", "data is null"));
    EXPECT_FALSE(L().isInit());

    device->systemLanguage = "Russian";
    auto data = std::make_shared<LocalizationsData>();
    data->DefaultLanguageId = LanguageId::French;
    L().Init(data);
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceLocalization.Init",
                       "not find languageData for id = Russian"));
    EXPECT_EQ(L().GetStrById("hello"), "hello");
}

TEST_F(LocalizationTest, ChangeStoresNotifiesAndFallsBackOnceToTheDefault) {
    L().Init(Data());
    int raised = 0;
    L().OnChangeLanguage.Add(this, [&] {
        ++raised;
        EXPECT_EQ(engine::Preferences::GetString("CurrentLanguage"),
                  L().CurrentLanguage() == LanguageId::Russian ? "Russian" : "English");
    });
    L().ChangeLanguage(LanguageId::Russian);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(L().GetStrById("hello"), "Привет");
    L().ChangeLanguage(LanguageId::Russian);  // the same language reloads and notifies again
    EXPECT_EQ(raised, 2);

    L().ChangeLanguage(LanguageId::Japanese);
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceLocalization.ChangeLanguage",
                       "no language data for id 'Japanese'"));
    EXPECT_EQ(L().CurrentLanguage(), LanguageId::English);
    EXPECT_EQ(engine::Preferences::GetString("CurrentLanguage"), "English");
    EXPECT_EQ(raised, 3);
    L().OnChangeLanguage.Remove(this);

    // A default language without data ends the fallback instead of going round.
    auto broken = std::make_shared<LocalizationsData>();
    broken->DefaultLanguageId = LanguageId::French;
    ServiceLocalization::ResetInstance();
    L().Init(broken);
    Log::Logs.clear();
    L().ChangeLanguage(LanguageId::Japanese);
    EXPECT_EQ(CountLogs(LogType::ERROR), 2);  // Japanese, then French
}

TEST_F(LocalizationTest, TextViewsShowTheirKeyAndFollowLanguageChanges) {
    L().Init(Data());
    auto* menu = engine::GameObject::Create("Menu");
    auto* go = engine::GameObject::Create("Title", menu);
    auto* text = go->AddComponent<engine::Text>();
    auto* view = go->AddComponent<LocalizedTextView>();
    view->_localKey = "hello";
    Step(1);  // starts: subscribes and shows its key
    EXPECT_EQ(text->text(), "Hello");
    L().ChangeLanguage(LanguageId::Russian);
    EXPECT_EQ(text->text(), "Привет");

    // A key from code lasts until the next change, which returns to the scene's key.
    view->SetText("bye");
    EXPECT_EQ(text->text(), "bye");  // no Russian text: the key, with its error
    L().ChangeLanguage(LanguageId::English);
    EXPECT_EQ(text->text(), "Hello");

    // Without a scene key the last key given is shown again, in the new language.
    auto* plain = engine::GameObject::Create("Plain", menu);
    auto* plainText = plain->AddComponent<engine::Text>();
    auto* plainView = plain->AddComponent<LocalizedTextView>();
    Step(1);
    plainView->SetText("bye");
    EXPECT_EQ(plainText->text(), "Bye");
    L().ChangeLanguage(LanguageId::Russian);
    EXPECT_EQ(plainText->text(), "bye");
    L().ChangeLanguage(LanguageId::English);
    EXPECT_EQ(plainText->text(), "Bye");

    // Each activation shows the text again.
    text->SetText("stale");
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(text->text(), "Hello");
    view->SetText("bye", false);
    EXPECT_EQ(text->text(), "bye");

    auto* bare = engine::GameObject::Create("Bare", menu)->AddComponent<LocalizedTextView>();
    bare->SetText("hello");
    EXPECT_TRUE(Logged(LogType::ERROR, "LocalizedTextView.SetText",
                       "not text component in 'Bare, parent = Menu' for key 'hello'"));

    Step(1);
    EXPECT_EQ(L().OnChangeLanguage.Count(), 3);
    engine::Destroy(menu);
    Step(1);
    EXPECT_EQ(L().OnChangeLanguage.Count(), 0);
}

}  // namespace
