#include "burn_internal.h"
#include "core/write_all.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <unistd.h>

// libburn's header puts its C interface into this namespace when read by a C++ compiler.
using namespace burn;

namespace {

// The track's data as libburn reads it: exactly nBytes from the reader. A source that merely ended
// early would leave the track's fate to libburn (it may fill it up); this one stops the drive itself
// and records why, so that a short stream always fails the burn with its reason.
// libburn calls the source on its writer thread and tells the burn's thread that it has ended only by a
// plain flag of its own; the source's state therefore passes between them under the source's lock.
struct PipeSource {
    const BurnWriteRequest* pRequest = nullptr;
    off_t nBytes = 0;    // from the reader
    off_t nPadBytes = 0; // zeros after them
    off_t nRead = 0;
    off_t nPadded = 0;
    burn_drive* pDrive = nullptr;
    std::string strFailure; // set (once) by the source
    std::mutex lock;        // held while libburn calls the source, taken by the burn once the drive idles
};

int Fail(PipeSource& source, std::string strWhy)
{
    if (source.strFailure.empty())
        source.strFailure = std::move(strWhy);
    burn_drive_cancel(source.pDrive);
    return -1;
}

int ReadPipe(burn_source* pSource, unsigned char* buffer, int size)
{
    PipeSource& source = *static_cast<PipeSource*>(pSource->data);
    const std::lock_guard guard(source.lock);
    const BurnWriteRequest& request = *source.pRequest;
    if (!source.strFailure.empty())
        return -1;
    int filled = 0;
    while (filled < size && source.nRead < source.nBytes) {
        const size_t want = static_cast<size_t>(std::min<off_t>(size - filled, source.nBytes - source.nRead));
        size_t got = 0;
        if (const std::error_code ec = request.read(buffer + filled, want, got, request.pCancel)) {
            if (ec == std::errc::operation_canceled)
                return Fail(source, "writing was cancelled");
            return Fail(source, "cannot read the data to burn: " + ec.message());
        }
        // A producer stopped by the cancel ends its data early: that is the cancel, not a short image.
        if (got == 0 && request.pCancel != nullptr && request.pCancel->IsSet())
            return Fail(source, "writing was cancelled");
        if (got == 0)
            return Fail(source, "the data to burn ended after " + std::to_string(source.nRead / 2048) + " of " +
                                    std::to_string(source.nBytes / 2048) + " sectors");
        if (request.fdCopy >= 0)
            if (const std::error_code ec = WriteAll(request.fdCopy, buffer + filled, got))
                return Fail(source, "cannot write the image file: " + ec.message());
        filled += static_cast<int>(got);
        source.nRead += static_cast<off_t>(got);
    }
    if (filled < size && source.nPadded < source.nPadBytes) {
        if (source.nPadded == 0 && request.progress)
            request.progress(BurnPhase::Padding, 0, static_cast<uint64_t>(source.nPadBytes / 2048));
        const off_t zeros = std::min<off_t>(size - filled, source.nPadBytes - source.nPadded);
        std::memset(buffer + filled, 0, static_cast<size_t>(zeros));
        filled += static_cast<int>(zeros);
        source.nPadded += zeros;
    }
    return filled;
}

off_t PipeSize(burn_source* pSource)
{
    PipeSource& source = *static_cast<PipeSource*>(pSource->data);
    const std::lock_guard guard(source.lock);
    return source.nBytes + source.nPadBytes;
}

int KeepSize(burn_source*, off_t)
{
    return 0; // the size is the caller's sector count and never changes
}

void NoData(burn_source*) {}

// Owns what a write builds; libburn counts references to the source, so it is released last.
struct WriteObjects {
    burn_source* pSource = nullptr;
    burn_disc* pDisc = nullptr;
    burn_session* pSession = nullptr;
    burn_track* pTrack = nullptr;
    burn_write_opts* pOptions = nullptr;
    ~WriteObjects()
    {
        if (pOptions != nullptr)
            burn_write_opts_free(pOptions);
        if (pTrack != nullptr)
            burn_track_free(pTrack);
        if (pSession != nullptr)
            burn_session_free(pSession);
        if (pDisc != nullptr)
            burn_disc_free(pDisc);
        if (pSource != nullptr)
            burn_source_free(pSource);
    }
};

} // namespace

BurnReadFn ReadBurnDataFrom(int fd)
{
    return [fd](uint8_t* pBuffer, size_t cbBuffer, size_t& cbRead, CEvent* pCancel) -> std::error_code {
        constexpr int kPollMs = 100;
        cbRead = 0;
        for (;;) {
            if (pCancel != nullptr && pCancel->IsSet())
                return std::make_error_code(std::errc::operation_canceled);
            pollfd pfd{fd, POLLIN, 0};
            const int ready = poll(&pfd, 1, kPollMs);
            if (ready < 0 && errno != EINTR)
                return {errno, std::generic_category()};
            if (ready <= 0)
                continue;
            const ssize_t got = read(fd, pBuffer, cbBuffer);
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got < 0)
                return {errno, std::generic_category()};
            cbRead = static_cast<size_t>(got);
            return {};
        }
    };
}

bool CGrabbedBurnDrive::Write(const BurnWriteRequest& request, std::string& strError)
{
    if (m_impl->pInfos == nullptr) {
        strError = "the drive was released";
        return false;
    }
    if (!request.read || request.nSectors == 0) {
        strError = "nothing to burn";
        return false;
    }
    PipeSource pipe{&request,
                    static_cast<off_t>(request.nSectors * 2048),
                    static_cast<off_t>(request.nPadSectors * 2048),
                    0,
                    0,
                    m_impl->pDrive,
                    {},
                    {}};
    WriteObjects objects;
    // libburn frees the source record itself with free(), so it comes from calloc.
    objects.pSource = static_cast<burn_source*>(std::calloc(1, sizeof(burn_source)));
    if (objects.pSource == nullptr) {
        strError = "out of memory";
        return false;
    }
    objects.pSource->refcount = 1;
    objects.pSource->read = ReadPipe;
    objects.pSource->get_size = PipeSize;
    objects.pSource->set_size = KeepSize;
    objects.pSource->free_data = NoData;
    objects.pSource->data = &pipe;

    objects.pDisc = burn_disc_create();
    objects.pSession = burn_session_create();
    objects.pTrack = burn_track_create();
    objects.pOptions = burn_write_opts_new(m_impl->pDrive);
    if (objects.pDisc == nullptr || objects.pSession == nullptr || objects.pTrack == nullptr ||
        objects.pOptions == nullptr) {
        strError = TakeBurnMessage("cannot prepare the burn");
        return false;
    }
    burn_track_define_data(objects.pTrack, 0, 0, 0, BURN_MODE1);
    if (burn_track_set_source(objects.pTrack, objects.pSource) != BURN_SOURCE_OK ||
        burn_session_add_track(objects.pSession, objects.pTrack, BURN_POS_END) <= 0 ||
        burn_disc_add_session(objects.pDisc, objects.pSession, BURN_POS_END) <= 0) {
        strError = TakeBurnMessage("cannot prepare the burn");
        return false;
    }
    burn_write_opts_set_simulate(objects.pOptions, request.bSimulate ? 1 : 0);
    burn_write_opts_set_underrun_proof(objects.pOptions, 1);
    burn_write_opts_set_perform_opc(objects.pOptions, 0);
    char reasons[BURN_REASONS_LEN] = "";
    if (burn_write_opts_auto_write_type(objects.pOptions, objects.pDisc, reasons, 0) == BURN_WRITE_NONE) {
        strError = std::string("the disc cannot take this burn: ") + reasons;
        return false;
    }
    burn_drive_set_speed(m_impl->pDrive, 0, request.nWriteSpeedKBs);

    TakeBurnMessage({});
    burn_disc_write(objects.pOptions, objects.pDisc);
    const BurnWaitEnd end = WaitBurnDriveIdle(m_impl->pDrive, BurnPhase::Writing, request.pCancel, 0, request.progress);
    // From here on libburn no longer calls the source; its records are freed after this.
    const std::lock_guard guard(pipe.lock);
    if (!pipe.strFailure.empty()) {
        strError = pipe.strFailure;
        return false;
    }
    if (end == BurnWaitEnd::Cancelled) {
        strError = "writing was cancelled";
        return false;
    }
    if (burn_drive_wrote_well(m_impl->pDrive) <= 0) {
        strError = TakeBurnMessage("the drive failed to write");
        return false;
    }
    if (request.progress)
        request.progress(BurnPhase::Writing, request.nSectors + request.nPadSectors,
                         request.nSectors + request.nPadSectors);
    return true;
}
