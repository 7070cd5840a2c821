// Zoom and pan of boards whose cells would be smaller than a comfortable touch: pinch with two
// fingers or Ctrl + wheel zooms around the fingers or the pointer, two fingers, the middle
// button or the wheel move the board, and a double tap with two fingers shows the whole board
// again. The clue panels follow the board's scroll and stay pinned to the view's left and top
// edges, so the clues of the rows and columns in view are always there; the cursor is kept in
// view. At the whole board (zoom 1) the layout is exactly the plain one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class RectMask2D;
struct PointerEventData;
}  // namespace engine

class GameplayController;

// Follows the controller's events: the board's pointer events are offered to it first, a fresh
// layout drops the zoom, and the end of the game brings the whole board back.
class ZoomController : public engine::Component {
public:
    static ZoomController* Instance;

    // A cell smaller than this many pixels (device-independent points on the desktop) is too
    // small to touch comfortably: such a board may zoom, up to twice that size.
    static constexpr float COMFORTABLE_CELL = 44;
    // Share of the view each clue strip may take at most when zoomed.
    static constexpr float CLUE_SHARE = 0.4f;

    // Scene-set: the main panel's clip (off at the whole board) and the opaque covers that keep
    // the board from showing under the pinned clue strips and their corner.
    engine::RectMask2D* clip = nullptr;
    engine::GameObject* leftCover = nullptr;
    engine::GameObject* topCover = nullptr;
    engine::GameObject* corner = nullptr;

    // The zoom now: 1 is the whole board.
    float zoom() const { return _zoom; }
    bool zoomed() const { return _zoom > 1; }
    // The largest zoom this board allows now (1 when it needs none or the switch is off).
    float MaxZoom() const;
    // The board's scroll in canvas units: how far its left edge lies left of the view's and its
    // top edge above the view's.
    engine::Vector2 pan() const { return _pan; }

    // Zooms to `zoom` (held between 1 and MaxZoom) keeping the board point under `screen`
    // (pixels) where it is.
    void ZoomAt(float zoom, engine::Vector2 screen);
    // One step in or out (the "+" and "-" keys), as a wheel notch with Ctrl, around the cursor.
    void StepZoom(bool in);
    // Moves the board by `delta` pixels (held inside the view).
    void PanBy(engine::Vector2 delta);
    // Back to the whole board, laid out as the plain game lays it.
    void Reset();
    // Forgets the zoom without laying out (the caller lays the board out afresh); whether it
    // was zoomed.
    bool Drop();

    // The board's pointer hooks: whether this press is the zoom's (the middle button, or a
    // second finger, which turns the first finger's stroke into a pinch); whether a pointer is.
    bool TakesPress(const engine::PointerEventData& event);
    bool Owns(int pointerId) const;
    void Released(int pointerId);
    // A wheel turn over the board: with Ctrl a zoom around the pointer, otherwise a scroll
    // while zoomed.
    void OnWheel(const engine::PointerEventData& event);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Subscribes to the live controller's events, once, as soon as there is one.
    void Follow();
    // The board point under `screen` (pixels), in cells from the board's top-left corner.
    engine::Vector2 BoardPointAt(engine::Vector2 screen) const;
    // Zooms keeping the board point `point` (cells) under `screen`, as near as the view allows.
    void ZoomKeeping(float zoom, engine::Vector2 screen, engine::Vector2 point);
    // Lays the board and clues out at the current zoom and places them at the current pan.
    void Apply(bool relayout);
    void Place();
    void KeepCursorInView();
    void SetZoomedLook(bool on);
    // Pixels per canvas unit.
    float Scale() const;

    GameplayController* _followed = nullptr;
    float _zoom = 1;
    int _base = 0;    // the whole board's cell size
    int _rect = 0;    // the cell size laid out now
    float _slot = 0;  // clue depth across their lines now
    engine::Vector2 _pan{0, 0};
    engine::Vector2 _view{0, 0};  // the main panel's size while zoomed
    engine::Vector2 _cursor{-1, -1};
    engine::Vector2 _layoutCanvas{-1, -1};

    // Gestures.
    int _pinchA = -1000, _pinchB = -1000;
    float _pinchDistance = 0;
    float _pinchZoom = 1;
    engine::Vector2 _pinchPoint{0, 0};  // board point (cells) under the fingers at the start
    engine::Vector2 _pinchStartA{0, 0}, _pinchStartB{0, 0};
    bool _pinchMoved = false;
    double _pinchStart = 0;
    double _lastTwoFingerTap = -10;
    int _panPointer = -1000;
    engine::Vector2 _panLast{0, 0};
};
