// Notices over the current screen: the queue, the kept canvas and the panel's timer.
#include "framework/services/ServiceNotice.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/ServiceLocalization.h"

namespace org::velmora::framework::services {

namespace {

// A dark strip with a lighter edge, so that it stands out over a light and a dark screen alike.
constexpr engine::Color kPanel = engine::Color::FromRgba(0x272c36f8);
constexpr engine::Color kEdge = engine::Color::FromRgba(0x6b7485ff);
constexpr engine::Color kAccent = engine::Color::FromRgba(0xf2b233ff);
constexpr engine::Color kText = engine::Color::FromRgba(0xf5f6f8ff);
// Sizes are in units of the 1080 x 1920 reference resolution: at that width the panel leaves (1080
// - 980) / 2 = 50 on each side.
constexpr float kWidth = 980;
constexpr float kHeight = 250;
constexpr float kTopMargin = 40;
constexpr int kFontSize = 38;

NoticeView* BuildView() {
    engine::World::Batch batch;
    auto* root = engine::GameObject::Create("Notices");
    // The canvas outlives scene switches, so a notice stays up and its timer runs on while the
    // screen under it changes.
    engine::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(ServiceNotice::SORTING_ORDER);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);

    auto* panel = engine::GameObject::Create("Notice", root);
    auto& rt = panel->rectTransform();
    // Anchor and pivot both sit at the middle of the top edge, so the negative offset below hangs
    // the panel kTopMargin under the top of the screen.
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, -kTopMargin});
    rt.SetSizeDelta({kWidth, kHeight});
    auto* edge = panel->AddComponent<engine::Image>();
    edge->SetColor(kEdge);
    auto* button = panel->AddComponent<engine::Button>();
    button->targetGraphic = edge;

    auto* fill = engine::GameObject::Create("Fill", panel);
    fill->rectTransform().Stretch();
    // Six less in each direction leaves 3 units of the edge image visible all round, as a border.
    fill->rectTransform().SetSizeDelta({-6, -6});
    auto* background = fill->AddComponent<engine::Image>();
    background->SetColor(kPanel);
    // Fill, accent and text let taps through to the edge image, which is the button's target.
    background->raycastTarget = false;

    auto* accent = engine::GameObject::Create("Accent", panel);
    auto& art = accent->rectTransform();
    art.SetAnchors({0, 0}, {0, 1});
    art.SetPivot({0, 0.5f});
    // Starts 3 units in, where the fill begins, so the border stays whole on the left.
    art.SetAnchoredPosition({3, 0});
    art.SetSizeDelta({12, -6});
    auto* bar = accent->AddComponent<engine::Image>();
    bar->SetColor(kAccent);
    bar->raycastTarget = false;

    auto* label = engine::GameObject::Create("Text", panel);
    auto& lrt = label->rectTransform();
    lrt.Stretch();
    // Leaves 980 - 96 = 884 by 250 - 48 = 202 for the text; the shift by 6 makes up for the accent
    // bar on the left.
    lrt.SetSizeDelta({-96, -48});
    lrt.SetAnchoredPosition({6, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(kFontSize);
    text->SetColor(kText);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->raycastTarget = false;

    // The view sits on the root and not on the panel, so hiding the panel does not deactivate the
    // object that runs the timers.
    auto* view = root->AddComponent<NoticeView>();
    view->_panel = panel;
    view->_text = text;
    // Goes through the service and not straight to the view, so a tap also brings up the next
    // notice in the queue.
    button->onClick.Add(view, [] { ServiceNotice::Instance().Dismiss(); });
    panel->SetActive(false);
    return view;
}

}  // namespace

ServiceNotice* ServiceNotice::_instance = nullptr;

ServiceNotice& ServiceNotice::Instance() {
    if (!_instance) _instance = new ServiceNotice();
    return *_instance;
}

void ServiceNotice::ResetInstance() {
    // The view belongs to its world; a test world tears it down on its own.
    delete _instance;
    // Nulled because a view may outlive the service; its OnDestroy checks this pointer.
    _instance = nullptr;
}

// Replaces {n} by args[n]. "Got {0} of {1}" with the one argument "3" gives "Got 3 of {1}": a
// number without an argument stays as written. Inserted arguments are not scanned again, so braces
// inside them are kept.
std::string ServiceNotice::Format(std::string text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        // Accepts one to three characters between the braces: "{}" fails the first test, and
        // "{123}" has a distance of exactly 4. The short limit also keeps std::stoul within range.
        if (close != std::string::npos && close > i + 1 && close - i <= 4) {
            const std::string digits = text.substr(i + 1, close - i - 1);
            if (digits.find_first_not_of("0123456789") == std::string::npos) {
                const std::size_t n = std::stoul(digits);
                if (n < args.size()) {
                    out += args[n];
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

// Appears at once if no notice is showing and the texts are ready; otherwise it waits its turn in
// the queue.
void ServiceNotice::Show(std::string key, std::vector<std::string> args) {
    _queue.push_back({std::move(key), std::move(args)});
    ShowNext();
}

void ServiceNotice::ShowOnce(std::string key, std::vector<std::string> args) {
    Notice notice{std::move(key), std::move(args)};
    // Key and arguments are compared together, so the same key with other arguments counts as a
    // new notice.
    if (std::find(_shownOnce.begin(), _shownOnce.end(), notice) != _shownOnce.end()) return;
    // Stored as a copy before the moves below empty `notice`. It counts as shown from the moment
    // it is queued.
    _shownOnce.push_back(notice);
    Show(std::move(notice.key), std::move(notice.args));
}

void ServiceNotice::Dismiss() {
    // Must come first: ShowNext does nothing while _current holds a text.
    _current.clear();
    if (_view) _view->Clear();
    ShowNext();
}

bool ServiceNotice::TextsReady() {
    auto& texts = ServiceLocalization::Instance();
    // Without an initialised localization there is nothing to wait for, and the notice shows its
    // key.
    return !texts.isInit() || texts.Count() > 0;
}

void ServiceNotice::ShowNext(bool now) {
    if (!_current.empty() || _queue.empty()) return;
    // Made before the texts are checked, because the view runs the routine that waits for them.
    if (!_view) _view = BuildView();
    if (!now && !TextsReady()) {
        // The notice stays in the queue, so the order is kept until AwaitTexts calls back.
        _view->WaitForTexts();
        return;
    }
    Notice next = std::move(_queue.front());
    _queue.pop_front();
    _current = Format(ServiceLocalization::Instance().GetStrById(next.key), next.args);
    _view->Present(_current);
}

void ServiceNotice::ViewDestroyed(NoticeView* view) {
    // A late call from an earlier view leaves a newer one in place.
    if (_view == view) _view = nullptr;
}

void NoticeView::Present(const std::string& text) {
    if (_text) _text->SetText(text);
    if (_panel) _panel->SetActive(true);
    // Each timer carries its own number. The first notice gets 1, Clear raises the count to 2 and
    // the next notice gets 3, so timer 1 no longer matches and cannot cut the later notice short.
    StartRoutine(HideLater(++_shown));
}

void NoticeView::Clear() {
    ++_shown;  // the timer of the notice that showed has nothing left to hide
    if (_panel) _panel->SetActive(false);
}

void NoticeView::OnDestroy() {
    // Reads the pointer directly, since Instance() would make a new service during teardown.
    if (ServiceNotice::_instance) ServiceNotice::_instance->ViewDestroyed(this);
}

void NoticeView::WaitForTexts() {
    // Several notices may arrive while the texts load; one waiting routine serves them all.
    if (_waitingForTexts) return;
    _waitingForTexts = true;
    StartRoutine(AwaitTexts());
}

engine::Routine NoticeView::AwaitTexts() {
    // The texts load within the start's first frames; a language without texts shows the key.
    for (int frames = 0; frames < 120 && !ServiceNotice::TextsReady(); ++frames)
        co_await engine::NextFrame{};
    _waitingForTexts = false;
    // Passing true skips the readiness check, so the wait ends after 120 frames at the latest
    // instead of starting over.
    ServiceNotice::Instance().ShowNext(true);
}

engine::Routine NoticeView::HideLater(unsigned shown) {
    // Real time, so a paused or slowed game does not hold the notice on screen.
    co_await engine::WaitSecondsUnscaled{ServiceNotice::SHOW_SECONDS};
    if (shown == _shown) ServiceNotice::Instance().Dismiss();
}

}  // namespace org::velmora::framework::services
