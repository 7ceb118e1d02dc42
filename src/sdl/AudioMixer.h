#pragma once
// The sound device through SDL_mixer.
#include <memory>

#include "engine/Audio.h"

namespace bank {

std::unique_ptr<AudioBackend> makeMixerAudio();  // null when no device

}  // namespace bank
