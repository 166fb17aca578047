// The default audio renderer: plays 16-bit PCM on the audio device, paced by the device.
#pragma once

#include "media/media_renderer.h"

#include <memory>

std::unique_ptr<IMediaRenderer> MakeAudioDeviceRenderer();
