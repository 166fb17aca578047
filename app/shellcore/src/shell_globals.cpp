/*
 * Holds process-wide objects that are built on first use, such as the UI context, the app
 * settings, the photo cache and the pan-zoom clipboard. It also keeps a millisecond timer whose
 * shared start time is stored atomically.
 */
#include "shellcore/shell_globals.h"

#include "shellcore/app_settings.h"
#include "shellcore/photo_cache.h"

#include "fadrix/panzoom_param.h"
#include "korrin/album_image.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<uint32_t> g_dwTickStart{0};

uint32_t TickCount()
{
    using namespace std::chrono;
    // The count is cut to 32 bits and wraps about every 49.7 days; the unsigned subtraction in
    // GetElapsedTicks still gives the right span across one wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

UIContext& GetUIContext()
{
    static UIContext context;
    return context;
}

CAppSettings& GetAppSettings()
{
    static CAppSettings settings;
    return settings;
}

CDVDProject* GetGlobalDVDProject()
{
    return CDVDProject::GetGlobalDVDProject();
}

CPhotoCache& GetPhotoCache()
{
    static CPhotoCache cache;
    return cache;
}

int PanZoomPositionCopied = 0;

_tagPanZoomWorkParamEx& GetPanZoomClipboard()
{
    static _tagPanZoomWorkParamEx clipboard;
    return clipboard;
}

uint32_t StartTickTimer()
{
    const uint32_t dwNow = TickCount();
    g_dwTickStart = dwNow;
    return dwNow;
}

uint32_t GetElapsedTicks(int bRestart)
{
    const uint32_t dwNow = TickCount();
    // Before any StartTickTimer, the start is 0, so the result is the raw truncated clock.
    const uint32_t dwElapsed = dwNow - g_dwTickStart;
    if (bRestart)
        g_dwTickStart = dwNow;
    return dwElapsed;
}

std::string GetDefaultMenuTemplateName()
{
    return "19basic.xml";
}

int ApplyAlbumDefaults(CDVDAlbumImage& album)
{
    // Applies the global transition and subtitle font to the album and always reports 1.
    CAppSettings& settings = GetAppSettings();
    settings.m_transition.ApplyToAlbum(album);
    album.SetDVDSubtitleFont(settings.m_subtitleFont.m_font);
    return 1;
}
