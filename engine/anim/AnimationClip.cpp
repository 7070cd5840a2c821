// Track evaluation and applying a clip's values to objects.
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Needs the keys in time order, which AddTrack sets up. Times before the first key or after the
// last hold that key's value, and a track without keys gives four zeros.
std::array<float, 4> AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above leave time strictly between the
    // first and last keys, so next is a real key and has one before it. When inner keys share a
    // time, the last of them becomes prev, which makes a jump at that moment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    auto prev = next - 1;
    // An Active track steps even if it is marked as linear, since there is nothing between on and
    // off.
    if (interpolation == KeyInterpolation::Constant || property == AnimatedProperty::Active)
        return prev->value;
    const float span = next->time - prev->time;
    // The fraction of the way from prev to next: with keys at 0 and 0.2 seconds, time 0.05 gives
    // 0.25, so a value going from 0 to 1 comes out as 0.25.
    const float f = span > 0 ? (time - prev->time) / span : 1.0f;
    std::array<float, 4> out{};
    // All four slots are blended whatever the property; slots a property does not use hold 0 in
    // both keys and stay 0.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = prev->value[i] + (next->value[i] - prev->value[i]) * f;
    return out;
}

// A negative length is stored as 0.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop) {}

AnimationTrack& AnimationClip::AddTrack(AnimationTrack track) {
    // Evaluate searches by time, so the keys are sorted here and callers may list them in any
    // order. The sort is stable: keys with equal times keep the order given, which decides the
    // value on each side of a jump.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    tracks_.push_back(std::move(track));
    return tracks_.back();
}

// This and the builders below pack each key into the four value slots in the layout that Sample
// unpacks, so the two must change together. Alpha uses slot 0 only. Each returns the clip so that
// calls can be chained.
AnimationClip& AnimationClip::Alpha(std::string path, std::vector<std::pair<float, float>> keys) {
    AnimationTrack t{std::move(path), AnimatedProperty::Alpha, KeyInterpolation::Linear, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, {v, 0, 0, 0}});
    AddTrack(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<std::pair<float, Vector3>> keys) {
    AnimationTrack t{std::move(path), AnimatedProperty::Scale, KeyInterpolation::Linear, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, {v.x, v.y, v.z, 0}});
    AddTrack(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Position(std::string path,
                                       std::vector<std::pair<float, Vector2>> keys) {
    AnimationTrack t{
        std::move(path), AnimatedProperty::AnchoredPosition, KeyInterpolation::Linear, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, {v.x, v.y, 0, 0}});
    AddTrack(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Size(std::string path, std::vector<std::pair<float, Vector2>> keys) {
    AnimationTrack t{std::move(path), AnimatedProperty::SizeDelta, KeyInterpolation::Linear, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, {v.x, v.y, 0, 0}});
    AddTrack(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Tint(std::string path,
                                   std::vector<std::pair<float, engine::Color>> keys) {
    AnimationTrack t{std::move(path), AnimatedProperty::Color, KeyInterpolation::Linear, {}};
    // Colour fills all four slots, alpha included.
    for (auto& [time, c] : keys) t.keys.push_back({time, {c.r, c.g, c.b, c.a}});
    AddTrack(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Active(std::string path, std::vector<std::pair<float, bool>> keys) {
    AnimationTrack t{std::move(path), AnimatedProperty::Active, KeyInterpolation::Constant, {}};
    // On and off are stored as 1 and 0, which Sample turns back into a flag by comparing with 0.5.
    for (auto& [time, on] : keys) t.keys.push_back({time, {on ? 1.0f : 0.0f, 0, 0, 0}});
    AddTrack(std::move(t));
    return *this;
}

// Applies the tracks in the order they were added, so when two drive the same property of one
// object, the later one wins. The time is used as given: neither the clip's length nor its loop
// flag is consulted here.
void AnimationClip::Sample(GameObject& root, float time) const {
    for (const AnimationTrack& track : tracks_) {
        // An empty path means root itself; other paths are looked up again on every call, so no
        // pointer to a target is kept between samples.
        GameObject* target = track.path.empty() ? &root : root.Find(track.path);
        // A track whose object is not found is passed over. One without keys must be too, because
        // the zeros from Evaluate would shrink the object to nothing or switch it off.
        if (!target || track.keys.empty()) continue;
        const auto v = track.Evaluate(time);
        RectTransform& rt = target->rectTransform();
        switch (track.property) {
            case AnimatedProperty::Alpha:
                // A CanvasGroup takes precedence, and the object's own graphic is then left alone.
                // With neither component the track has no effect.
                if (auto* group = target->GetComponent<CanvasGroup>()) {
                    group->SetAlpha(v[0]);
                } else if (auto* graphic = target->GetComponent<Graphic>()) {
                    // Only alpha is replaced; red, green and blue keep their current values, so a
                    // Color track applied earlier retains its tint.
                    engine::Color c = graphic->color();
                    c.a = v[0];
                    graphic->SetColor(c);
                }
                break;
            case AnimatedProperty::Scale:
                rt.SetLocalScale({v[0], v[1], v[2]});
                break;
            case AnimatedProperty::AnchoredPosition:
                rt.SetAnchoredPosition({v[0], v[1]});
                break;
            case AnimatedProperty::SizeDelta:
                rt.SetSizeDelta({v[0], v[1]});
                break;
            case AnimatedProperty::Color:
                // This sets alpha as well, so on a graphic without a CanvasGroup it overrides an
                // Alpha track added before it.
                if (auto* graphic = target->GetComponent<Graphic>())
                    graphic->SetColor({v[0], v[1], v[2], v[3]});
                break;
            case AnimatedProperty::Active:
                target->SetActive(v[0] >= 0.5f);
                break;
        }
    }
}

}  // namespace engine
