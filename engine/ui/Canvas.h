// Root of an interface tree: sizes its rect from the screen and orders whole trees for drawing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    // Canvases draw in ascending sortingOrder; ties in scene order.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Pixels per canvas unit: the CanvasScaler's factor when the object has one, else
    // the value set here (default 1).
    float scaleFactor() const;
    void SetScaleFactor(float factor);

    // A canvas with no canvas above it; only root canvases size their rect.
    bool isRootCanvas() const;

    // Sizes a root canvas's rect to the screen divided by the scale factor and scales it by
    // the factor, so that its rect covers the screen exactly. Also runs every layout phase.
    void Refresh();

    // Screen size in pixels; the backend sets it at start and on every resize.
    static void SetScreenSize(int width, int height);
    static Vector2 screenSize();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    bool systemAdded_ = false;
};

}  // namespace engine
