// Click sound on press.
#include "framework/services/SoundClick.h"

#include "framework/services/ServiceAudio.h"

// Sounds on pointer down, so the click does not wait for release.
void SoundClick::OnPointerDown(engine::PointerEventData&) {
    org::velmora::framework::services::ServiceAudio::Instance().PlaySound("click", 1);
}
