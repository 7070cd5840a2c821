// Plays the sound "click" on every press of its element.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

class SoundClick : public engine::Component, public engine::IPointerDownHandler {
public:
    // Plays "click" at pitch 1 through the audio service.
    void OnPointerDown(engine::PointerEventData& eventData) override;
};
