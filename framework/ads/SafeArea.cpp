// The safe-area fitter.
#include "framework/ads/SafeArea.h"

#include <sstream>

#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/ServiceAds.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::extensions {

using debug::Log;
using services::ServiceAds;

void SafeArea::Start() {
    _rt = &rectTransform();
    Refresh();
    ServiceAds::Instance().OnRefreshBanner.Add(this, [this] { OnRefreshBanner(); });
    // The screen tells of a resize, a rotation or a new safe area as it happens, so a still
    // screen keeps no timer running for this.
    engine::Platform::Screen().OnChanged().Add(this, [this] { OnRefresh(); });
    _subscribed = true;
}

void SafeArea::OnDestroy() {
    if (!_subscribed) return;
    if (ServiceAds::HasInstance()) ServiceAds::Instance().OnRefreshBanner.Remove(this);
    engine::Platform::Screen().OnChanged().Remove(this);
}

void SafeArea::OnRefresh() {
    Refresh();
}

void SafeArea::Refresh() {
    engine::Rect r = engine::Platform::Screen().SafeArea();
    if (r != _lastSafeArea) ApplySafeArea(r);
}

void SafeArea::OnRefreshBanner() {
    ApplySafeArea(engine::Platform::Screen().SafeArea());
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    if (!_rt) _rt = &rectTransform();
    _lastSafeArea = r;
    if (_needIgnoreX) r.x = 0;
    if (_needIgnoreY) r.y = 0;
    const engine::IScreen& screen = engine::Platform::Screen();
    const float W = static_cast<float>(screen.Width());
    const float H = static_cast<float>(screen.Height());
    std::ostringstream size;
    size << "ScreenSize w = " << screen.Width() << "     h = " << screen.Height();
    Log::D("SafeArea.ApplySafeArea", size.str());

    auto& ads = ServiceAds::Instance();
    const float b = ads.GetBannerHeight();
    // The banner's pixels in this rectangle's space. The height is the parent's, which the
    // anchors below divide as the screen: the rectangle's own height would shrink the cut by the
    // share the notch already took, and change it with every application.
    const engine::RectTransform* frame = _rt->parent() ? _rt->parent() : _rt;
    const float h = frame->rect().height;
    const float sx = _rt->lossyScale().x;
    const float offset = (h > 0 && sx > 0 && H > 0) ? b / ((H / h) / sx) : b;
    r.height -= offset;
    if (!ads.BannerIsTop()) r.y += offset;
    if (W <= 0 || H <= 0) return;
    _rt->SetAnchors({r.x / W, r.y / H}, {(r.x + r.width) / W, (r.y + r.height) / H});
}

}  // namespace org::velmora::framework::extensions
