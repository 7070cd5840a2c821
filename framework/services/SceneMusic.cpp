// A screen's music through the audio service, which keeps one loop going at a time.
#include "framework/services/SceneMusic.h"

#include "framework/services/ServiceAudio.h"

void SceneMusic::Start() {
    using org::velmora::framework::services::ServiceAudio;
    if (!_musicId.empty() && ServiceAudio::HasInstance())
        ServiceAudio::Instance().PlayMusic(_musicId);
}
