/*
 * Pairs each SDL audio init with one quit, unless the object is kept.
 */
#include "sdl_audio.h"

#include <SDL.h>

CSdlAudio::CSdlAudio() : m_bReady(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}

CSdlAudio::~CSdlAudio()
{
    if (m_bReady && !m_bKept)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void CSdlAudio::Release()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
