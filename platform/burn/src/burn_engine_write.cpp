// The engine's burn: a thread that grabs the chosen recorder and writes the live image onto it, with the
// image file beside it on the first copy.
#include "burn/burn_engine.h"

#include "core/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

int CBurnEngine::Burn(CNamedPipe* pPipe, uint64_t nSectors, int bSimulate, int)
{
    return StartBurn(pPipe, nSectors, {}, bSimulate != 0);
}

int CBurnEngine::Burn(CNamedPipe* pPipe, uint64_t nSectors, const std::string& strImagePath, int bFirstCopy,
                      int bSimulate, int)
{
    return StartBurn(pPipe, nSectors, bFirstCopy ? strImagePath : std::string(), bSimulate != 0);
}

std::string CBurnEngine::GetLastBurnError() const
{
    std::lock_guard lock(m_lock);
    return m_strLastError;
}

void CBurnEngine::Post(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    if (m_hNotifyWnd)
        PostMessage(m_hNotifyWnd, nMessage, wParam, lParam);
}

int CBurnEngine::StartBurn(CNamedPipe* pPipe, uint64_t nSectors, const std::string& strImagePath, bool bSimulate)
{
    if (m_pDone == nullptr)
        return 0;
    std::string strRefusal;
    if (m_thread.joinable() && !m_pDone->IsSet())
        strRefusal = "a burn is still running";
    else if (pPipe == nullptr || nSectors == 0)
        strRefusal = "nothing to burn";
    else if (m_device.strAddress.empty())
        strRefusal = "no recorder was chosen";
    if (!strRefusal.empty()) {
        // The caller waits for the done event whatever Burn said.
        {
            std::lock_guard lock(m_lock);
            m_strLastError = strRefusal;
        }
        m_pDone->Set();
        return 0;
    }
    if (m_thread.joinable())
        m_thread.join();
    m_pDone->Reset();
    m_thread = std::thread(&CBurnEngine::BurnThread, this, pPipe, nSectors, strImagePath, bSimulate);
    return 1;
}

void CBurnEngine::BurnThread(CNamedPipe* pPipe, uint64_t nSectors, std::string strImagePath, bool bSimulate)
{
    Post(WM_BURN_WRITE_BEGIN, 0, 0);
    std::string strError;
    const bool bWritten = WriteDisc(*pPipe, nSectors, strImagePath, bSimulate, strError);
    {
        std::lock_guard lock(m_lock);
        m_strLastError = bWritten ? std::string() : strError;
    }
    Post(bWritten ? WM_BURN_WRITE_END : WM_BURN_CANCELLED, 0, 0);
    m_pDone->Set();
}

bool CBurnEngine::WriteDisc(CNamedPipe& pipe, uint64_t nSectors, const std::string& strImagePath, bool bSimulate,
                            std::string& strError)
{
    // The image is written under a temporary name, so that a failed burn leaves no image that looks whole.
    const std::string strPart = strImagePath.empty() ? std::string() : strImagePath + ".part";
    UniqueFd image;
    if (!strPart.empty()) {
        image.Reset(::open(strPart.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
        if (!image.IsOpen()) {
            strError = "cannot create the image file " + strImagePath + ": " + std::strerror(errno);
            return false;
        }
    }
    const auto drive = GrabBurnDrive(m_device.strAddress, strError);
    BurnWriteRequest request;
    request.read = [&pipe](uint8_t* pBuffer, size_t cbBuffer, size_t& cbRead, CEvent* pCancel) {
        return pipe.Read(pBuffer, cbBuffer, cbRead, pCancel);
    };
    request.nSectors = nSectors;
    request.bSimulate = bSimulate;
    request.nWriteSpeedKBs = m_nWriteSpeedKBs;
    request.pCancel = m_pCancel;
    request.fdCopy = image.Get();
    request.progress = [this](BurnPhase, uint64_t nDone, uint64_t nTotal) {
        Post(WM_BURN_WRITE_PROGRESS, nDone, static_cast<LPARAM>(nTotal));
    };
    bool bWritten = drive && drive->Write(request, strError);
    if (bWritten && image.IsOpen()) {
        std::error_code ec = image.Close();
        if (!ec)
            fs::rename(strPart, strImagePath, ec);
        if (ec) {
            strError = "cannot write the image file " + strImagePath + ": " + ec.message();
            bWritten = false;
        }
    }
    if (!bWritten && !strPart.empty()) {
        std::error_code ignored;
        fs::remove(strPart, ignored);
    }
    return bWritten;
}
