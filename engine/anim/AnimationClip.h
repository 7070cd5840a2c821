// A timed set of property tracks (alpha, scale, position, colour, active) on a small object tree.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

enum class AnimatedProperty {
    // A CanvasGroup's alpha when the target has one, else the alpha of its Graphic's colour.
    Alpha,
    // Local scale x, y, z.
    Scale,
    // Anchored position x, y.
    AnchoredPosition,
    // The Graphic's colour r, g, b, a.
    Color,
    // The object's active flag (value >= 0.5 is active); always stepped, never blended.
    Active,
    // Size delta x, y.
    SizeDelta,
};

enum class KeyInterpolation { Linear, Constant };

struct AnimationKey {
    float time = 0;
    std::array<float, 4> value{};
};

struct AnimationTrack {
    // Child path from the animated object ("" is the object itself, "Panel/Title" a descendant).
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<AnimationKey> keys;  // sorted by time

    // Value at `time`: held before the first key and after the last.
    std::array<float, 4> Evaluate(float time) const;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }

    // Adds a track; keys are sorted by time.
    AnimationTrack& AddTrack(AnimationTrack track);
    // Shorthands returning the clip for chaining; keys are (time, value) pairs.
    AnimationClip& Alpha(std::string path, std::vector<std::pair<float, float>> keys);
    AnimationClip& Scale(std::string path, std::vector<std::pair<float, Vector3>> keys);
    AnimationClip& Position(std::string path, std::vector<std::pair<float, Vector2>> keys);
    AnimationClip& Size(std::string path, std::vector<std::pair<float, Vector2>> keys);
    AnimationClip& Tint(std::string path, std::vector<std::pair<float, engine::Color>> keys);
    AnimationClip& Active(std::string path, std::vector<std::pair<float, bool>> keys);

    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    // Applies every track at `time` (seconds, 0..length) to the tree under `root`; tracks
    // whose path names no object, or whose target lacks the component, are skipped.
    void Sample(GameObject& root, float time) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
};

}  // namespace engine
