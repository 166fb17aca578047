/*
 * Plays a title, credit or effect movie frame by frame on a worker thread and hands the frames to
 * an owner through two byte queues. The owner calls Init or InitTitleCredit, then StartEffect,
 * then for each frame WriteImageData when backgrounds are fed in and GetOneFrameBuffer, and
 * StopEffect at the end; Init and the destructor call StopEffect too. The thread reads background
 * frames from the input queue, renders them with the movie player and writes the results to the
 * output queue, closing both queues when it ends. IsPlayableMovie keeps a process-wide cache of
 * which movie files load.
 */
#include "korrin/flash_effect.h"

#include "korrin/album_theme.h"
#include "korrin/data_folder.h"
#include "korrin/dvd_project.h"
#include "korrin/durations.h"

#include "core/log.h"
#include "core/nocase.h"
#include "movie/movie_player.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>

namespace {

// Reads exactly cb bytes unless the queue ends or is closed first.
bool ReadFull(CByteQueue& queue, uint8_t* pBuffer, size_t cb)
{
    size_t nDone = 0;
    while (nDone < cb) {
        size_t nRead = 0;
        // A true result from Read counts as an error, and zero bytes read means the writer closed
        // the queue; either way the read is short.
        if (queue.Read(pBuffer + nDone, cb - nDone, nRead) || nRead == 0)
            return false;
        nDone += nRead;
    }
    return true;
}

std::string HexColour(COLORREF clr)
{
    char sz[16];
    // COLORREF keeps red in the low byte, so the bytes are written in reverse order: 0x00336699
    // becomes 0x996633.
    std::snprintf(sz, sizeof sz, "0x%02x%02x%02x", unsigned(clr & 0xFF), unsigned((clr >> 8) & 0xFF),
                  unsigned((clr >> 16) & 0xFF));
    return sz;
}

} // namespace

bool IsPlayableMovie(const std::string& strPath)
{
    std::error_code error;
    const auto when = std::filesystem::last_write_time(strPath, error);
    if (error || !std::filesystem::is_regular_file(strPath, error))
        return false;
    static std::mutex lock;
    // Results are cached by path and modification time, so a changed file is loaded again; the
    // lock is held across LoadMovie, so checks run one at a time and a failure is logged once per
    // file version.
    static std::map<std::string, std::pair<std::filesystem::file_time_type, bool>> checked;
    std::lock_guard guard(lock);
    auto found = checked.find(strPath);
    if (found != checked.end() && found->second.first == when)
        return found->second.second;
    MovieDocument movie;
    std::string strError;
    const bool bPlayable = LoadMovie(strPath, movie, strError);
    if (!bPlayable)
        TheLog().WriteError("The movie %s cannot be played, so it counts as missing: %s", strPath.c_str(),
                            strError.c_str());
    checked[strPath] = {when, bPlayable};
    return bPlayable;
}

CFlashEffect::CFlashEffect() = default;

CFlashEffect::~CFlashEffect()
{
    StopEffect();
}

std::string CFlashEffect::GetMovieFile() const
{
    if (!m_pSetting)
        return {};
    const std::string& strStored = m_pSetting->strEffectFile;
    std::error_code error;
    if (strStored.empty() || m_strMovieFolderName.empty() || std::filesystem::is_regular_file(strStored, error))
        return strStored;
    // The program folder of another installation, or of the other platform: the movie is the one
    // shipped here under the same name.
    const std::string strName = strStored.substr(strStored.find_last_of("/\\") + 1);
    const std::string strFolder = FindDataFolder(CDVDProject::GetExeFilePath(), m_strMovieFolderName) + "/effects";
    // Names are compared without regard to case; the scan stops at the first error, and the stored
    // path is returned when nothing matches.
    for (std::filesystem::directory_iterator it(strFolder, error), end; !error && it != end; it.increment(error))
        if (EqualNoCase(it->path().filename().string(), strName) && it->is_regular_file(error))
            return it->path().string();
    return strStored;
}

int CFlashEffect::IsTitleCreditEnabled() const
{
    // Needs the setting enabled, a file named, and that file, after the lookup in GetMovieFile,
    // loadable as a movie.
    return m_pSetting && m_pSetting->bEnabled && !m_pSetting->strEffectFile.empty() && IsPlayableMovie(GetMovieFile());
}

bool CFlashEffect::IsMovieMissing() const
{
    // True only for an enabled effect whose movie cannot be found or loaded.
    return m_pSetting && m_pSetting->bEnabled && !IsTitleCreditEnabled();
}

int CFlashEffect::GetDuration() const
{
    return IsTitleCreditEnabled() ? BoundDuration(m_pSetting->nDuration) : 0;
}

std::vector<std::pair<std::string, std::string>> CFlashEffect::GetMovieVariables() const
{
    std::vector<std::pair<std::string, std::string>> variables;
    if (!m_pSetting)
        return variables;
    variables.emplace_back("mytitle", m_pSetting->strText.empty() ? m_strDefaultText : m_pSetting->strText);
    variables.emplace_back("backgroundColor", HexColour(m_pSetting->clrBackground));
    // Font variables are added only when the movie's own font is not kept and the size lies in
    // 21..149.
    if (!m_bKeepMovieFont && m_pSetting->nFontSize > 20 && m_pSetting->nFontSize < 150) {
        variables.emplace_back("font_size", std::to_string(m_pSetting->nFontSize));
        variables.emplace_back("font_color", HexColour(m_pSetting->clrFont));
    }
    return variables;
}

size_t CFlashEffect::FrameBytes() const
{
    // For example 720 by 576 at 24 bits is 720 * 576 * 3 = 1,244,160 bytes.
    return size_t(m_rect.Width()) * size_t(m_rect.Height()) * size_t(m_nBitsPerPixel / 8);
}

int CFlashEffect::Init(uint32_t nStart, uint32_t nEnd, const CxRect& rect, const std::string& strMovie,
                       int bBackgroundInput, int nBitsPerPixel, int bKeepMovieFont, int nFps)
{
    StopEffect(); // a run still going would write into the queues replaced below
    m_bBackgroundInput = bBackgroundInput;
    // Any depth but 24 becomes 32 and a non-positive fps becomes 25; these stay stored even when
    // Init then fails.
    m_nBitsPerPixel = nBitsPerPixel == 24 ? 24 : 32;
    m_bKeepMovieFont = bKeepMovieFont;
    m_nFps = nFps > 0 ? nFps : 25;
    std::error_code error;
    if (strMovie.empty() || !std::filesystem::is_regular_file(strMovie, error))
        return 0;
    m_strMovie = strMovie;
    m_nStart = nStart;
    m_nEnd = nEnd;
    // An empty time range or rectangle fails after the movie path and times have already been
    // stored.
    if (nEnd <= nStart)
        return 0;
    m_rect = rect;
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return 0;
    try {
        // Sized at 4 bytes a pixel whichever depth is chosen, so it holds a frame at either depth.
        m_frame.assign(size_t(rect.Width()) * size_t(rect.Height()) * 4, 0);
        m_pInput = std::make_unique<CByteQueue>(kQueueBytes);
        m_pOutput = std::make_unique<CByteQueue>(kQueueBytes);
    } catch (const std::bad_alloc&) {
        m_frame.clear();
        TheLog().WriteError("Error: CreatePipe");
        return 0;
    }
    // Only a successful Init clears the stop event; after a failure it stays set from StopEffect,
    // so WriteImageData and GetOneFrameBuffer refuse to work.
    m_stopEvent.Reset();
    return 1;
}

int CFlashEffect::InitTitleCredit(uint32_t nStart, uint32_t nEnd, const CxRect& rect, int bBackgroundInput,
                                  int nBitsPerPixel, int nFps)
{
    return Init(nStart, nEnd, rect, GetMovieFile(), bBackgroundInput, nBitsPerPixel, 0, nFps);
}

int CFlashEffect::StartEffect()
{
    // Returns 1 even when a thread is already running or Init has not made the queues.
    if (m_thread.joinable() || !m_pInput || !m_pOutput)
        return 1;
    m_bActive = true;
    m_bFinished = false;
    m_doneEvent.Reset();
    m_thread = std::thread(&CFlashEffect::PlayEffectThread, this);
    return 1;
}

int CFlashEffect::WriteImageData(const uint8_t* pData, size_t cbData)
{
    // Without a render thread nothing would ever take the frame: it would wait for ever.
    if (!m_pInput || !m_thread.joinable() || m_stopEvent.IsSet())
        return 0;
    // A true result from Write is a failure and gives 0; success gives 1.
    return m_pInput->Write(pData, cbData) ? 0 : 1;
}

uint8_t* CFlashEffect::GetOneFrameBuffer()
{
    if (m_frame.empty())
        return nullptr;
    const size_t n = FrameBytes();
    // When no frame can be read the buffer is zeroed and m_bLastFrameRendered is false, so the
    // caller still gets a full-size frame.
    m_bLastFrameRendered =
        m_thread.joinable() && !m_stopEvent.IsSet() && m_pOutput && ReadFull(*m_pOutput, m_frame.data(), n);
    if (!m_bLastFrameRendered)
        std::memset(m_frame.data(), 0, n);
    return m_frame.data();
}

void CFlashEffect::StopEffect()
{
    // Closing our ends wakes a render thread that waits on either queue.
    if (m_pInput)
        m_pInput->CloseWrite();
    if (m_pOutput)
        m_pOutput->CloseRead();
    // Set after the queues are closed; RenderFrames checks it between frames and returns.
    m_stopEvent.Set();
    if (m_thread.joinable())
        m_thread.join();
}

void CFlashEffect::PlayEffectThread()
{
    if (!m_stopEvent.IsSet()) {
        std::unique_ptr<CMoviePlayer> pPlayer;
        std::string strError;
        if (CDVDProject::GetFlashInterface(pPlayer) != 0 || !pPlayer) {
            TheLog().WriteError("No movie player for %s", m_strMovie.c_str());
        } else if (!pPlayer->Load(m_strMovie, strError)) {
            TheLog().WriteError("Cannot play the movie: %s", strError.c_str());
        } else {
            for (const auto& [strName, strValue] : GetMovieVariables())
                pPlayer->SetVariable(strName, strValue);
            pPlayer->SetPreparedFolder(m_strPreparedFolder);
            pPlayer->SetPixelAspect(m_dPixelAspect);
            if (!pPlayer->Prepare(m_rect.Width(), m_rect.Height(), strError))
                TheLog().WriteError("Cannot play the movie %s: %s", m_strMovie.c_str(), strError.c_str());
            else
                RenderFrames(*pPlayer);
        }
    }
    // Every way out ends the queues, so that the owner never waits on a gone thread, and clears active.
    m_pInput->CloseRead();
    m_pOutput->CloseWrite();
    m_bFinished = true;
    m_bActive = false;
    m_doneEvent.Set();
}

// Renders frame k at movie time k / fps until the owner stops the run or a queue ends. The player
// takes and gives the queues' frames as they are, bottom-up at the run's bits a pixel.
void CFlashEffect::RenderFrames(CMoviePlayer& player)
{
    const MovieFrameLayout layout{m_nBitsPerPixel / 8, true};
    std::vector<uint8_t> background(FrameBytes());
    std::vector<uint8_t> frame(FrameBytes());
    // There is no last frame: the loop runs until stop, a short background read or a failed write;
    // at 25 fps frame 50 is rendered at movie time 2.0 seconds.
    for (int64_t k = 0;; ++k) {
        // Each frame first needs one whole background frame from the owner; a closed input queue
        // ends the run.
        if (m_bBackgroundInput && !ReadFull(*m_pInput, background.data(), background.size()))
            return;
        if (m_stopEvent.IsSet())
            return;
        // Without background input the player is given a null background.
        player.RenderFrame(double(k) / m_nFps, m_bBackgroundInput ? background.data() : nullptr, frame.data(), layout);
        if (m_pOutput->Write(frame.data(), frame.size()))
            return;
    }
}
