// The movie player that titles, credits, themes and menu effects are played with. Here it is our
// own player, made in process; the two routes hand out the same kind.
#include "korrin/dvd_project.h"

#include "movie/movie_player.h"

#include <new>

namespace {

constexpr int32_t kNoInterface = int32_t(0x80004002u); // E_NOINTERFACE

} // namespace

int32_t CDVDProject::GetFlashInterface(std::unique_ptr<CMoviePlayer>& out)
{
    try {
        out = std::make_unique<CMoviePlayer>();
    } catch (const std::bad_alloc&) {
        out.reset();
        return kNoInterface;
    }
    return 0;
}

int32_t CDVDProject::GetFlashInterface_1(std::unique_ptr<CMoviePlayer>& out)
{
    return GetFlashInterface(out);
}
