// The sources of a file's streams: decoded sound (offered in its own format or as 16-bit PCM) and
// decoded pictures (offered in their own format or as RGB24). Each owns its open file.
#pragma once

#include "media/media_file.h"
#include "media/sample_source.h"

#include <memory>

std::unique_ptr<ISampleSource> MakeFileAudioSource(std::unique_ptr<CMediaFile> pFile);
std::unique_ptr<ISampleSource> MakeFileVideoSource(std::unique_ptr<CMediaFile> pFile);
