// The seam through which an effect movie is laid over a menu background. The movie renderer registers
// a factory here (InstallMovieMenuEffects); until one is registered, effect backgrounds show their
// picture without the movie.
#pragma once

#include "cximage/dib.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CMenuEffectRenderer {
public:
    virtual ~CMenuEffectRenderer() = default;

    // Prepares frames nFirst to nLast (exclusive) of the movie over supplied backgrounds in the
    // rectangle, at nBpp bits a pixel and dFps frames a second; false when the movie is missing or the
    // range is empty.
    virtual bool Init(int nFirst, int nLast, const CxRect& rect, const std::string& strMovie, int nBpp,
                      double dFps) = 0;
    // Where the pictures prepared for a movie in the JPEG format lie; set before StartEffect.
    virtual void SetPreparedFolder(const std::string& strFolder) = 0;
    virtual bool StartEffect() = 0;
    virtual void StopEffect() = 0;
    virtual bool IsActive() const = 0;
    // One 32-bit background frame (blue, green, red, alpha), top row first.
    virtual void WriteImageData(const uint8_t* pPixels, size_t cbPixels) = 0;
    // The next rendered 32-bit frame, or null when the renderer has stopped.
    virtual const uint8_t* GetOneFrameBuffer() = 0;
};

using MenuEffectRendererFactory = std::function<std::unique_ptr<CMenuEffectRenderer>()>;
// Installs the factory (an empty one removes it).
void SetMenuEffectRendererFactory(MenuEffectRendererFactory factory);
// A new renderer, or null when none is installed.
std::unique_ptr<CMenuEffectRenderer> CreateMenuEffectRenderer();

// Registers the renderer that plays our movies (korrin's CFlashEffect) as the factory.
void InstallMovieMenuEffects();
