// The external engine's checks of the disc in its device before a job writes: the questions follow the
// media type the library reports.
#include "production/burn_prompter.h"
#include "production/nero_engine.h"

#include "core/log.h"
#include "shellcore/string_table.h"

namespace {

// Shows a question with Retry and Cancel buttons; only a Retry answer gives true, so any other way
// of closing the box counts as Cancel.
bool Retry(IBurnPrompter& prompter, uint32_t nTextId, EBoxIcon eIcon)
{
    return prompter.Ask(QuestionById(nTextId, eIcon, EBoxButtons::RetryCancel)) == EBoxAnswer::Retry;
}

// As with Retry: any answer but Yes gives false.
bool AskYes(IBurnPrompter& prompter, uint32_t nTextId)
{
    return prompter.Ask(QuestionById(nTextId, EBoxIcon::Question, EBoxButtons::YesNo)) == EBoxAnswer::Yes;
}

bool IsPlusMedia(int nMedia)
{
    return nMedia == kNeroMediaDVDPlusR || nMedia == kNeroMediaDVDPlusRW;
}

// Ready states from IsDeviceReady between these two, inclusive, get the recorder-not-ready text;
// any other nonzero state gets the device-not-ready text.
constexpr int kFirstNoDiscState = 5;
constexpr int kLastNoDiscState = 7;

} // namespace

bool CNeroEngine::OpenReadyDevice(const NeroDeviceRecord& device, IBurnPrompter& prompter)
{
    // When opening fails nothing is open, so there is no CloseDevice on this path.
    if (!m_api->OpenDevice(device.strDeviceName)) {
        TheLog().WriteError("Error while open device %s", device.strDeviceName.c_str());
        return false;
    }
    // Zero means ready. Each Retry reads the state again, so the loop lasts until the device is
    // ready or the user cancels. On cancel the device is closed here, so a false return always
    // leaves it closed.
    for (int nState = m_api->IsDeviceReady(); nState != 0; nState = m_api->IsDeviceReady()) {
        const bool bNoDisc = nState >= kFirstNoDiscState && nState <= kLastNoDiscState;
        if (!Retry(prompter, bNoDisc ? IDS_RECORDER_NOT_READY : IDS_DEVICE_NOT_READY, EBoxIcon::Error)) {
            m_api->CloseDevice();
            return false;
        }
    }
    return true;
}

// Returns 1 to go on writing and 0 otherwise. For a real drive the device is closed on every
// return; for the image recorder the chosen path is kept in m_strImageFilePath instead.
int CNeroEngine::CheckDisc(const NeroDeviceRecord& device, IBurnPrompter& prompter,
                           const ChooseImageFileFn& fnChooseImageFile, const char* pszImageName,
                           const char* pszImageFilter, const std::function<EDiscVerdict(const NeroDiscInfo&)>& fnJudge)
{
    // Not connected: 0 at once, with no question shown.
    if (!m_api)
        return 0;
    // The library's image recorder writes a file: the check only asks where.
    if (device.IsImageRecorder()) {
        m_strImageFilePath = fnChooseImageFile(pszImageName, pszImageFilter);
        // An empty path means the user chose no file, which counts as a refusal.
        return m_strImageFilePath.empty() ? 0 : 1;
    }
    if (!OpenReadyDevice(device, prompter))
        return 0;
    // The loop goes round only on AskAgain. Every other verdict ejects the disc if asked, closes
    // the device and ends the check.
    for (;;) {
        NeroDiscInfo disc;
        // Without disc information the check asks the library again, as the user would by Retry.
        const EDiscVerdict eVerdict =
            !m_api->GetCDInfo(disc)
                ? (Retry(prompter, IDS_DISC_STATUS_READ_ERROR, EBoxIcon::Error) ? EDiscVerdict::AskAgain
                                                                                : EDiscVerdict::Refuse)
                : fnJudge(disc);
        if (eVerdict == EDiscVerdict::AskAgain)
            continue;
        if (eVerdict == EDiscVerdict::RefuseEject)
            m_api->EjectLoadCD(true);
        m_api->CloseDevice();
        // Only Write gives 1; Refuse and RefuseEject both give 0.
        return eVerdict == EDiscVerdict::Write ? 1 : 0;
    }
}

int CNeroEngine::NeroEngine_CheckDVDDisc(const NeroDeviceRecord& device, int& nSimulateWriting, IBurnPrompter& prompter,
                                         const ChooseImageFileFn& fnChooseImageFile)
{
    const auto judge = [&](const NeroDiscInfo& disc) {
        // Simulation modes 0 and 2 on plus media need the user's consent. Yes switches
        // nSimulateWriting to 1 through the reference, so the caller sees the changed mode; No
        // refuses without ejecting.
        if ((nSimulateWriting == 0 || nSimulateWriting == 2) && IsPlusMedia(disc.nMediaType)) {
            if (!AskYes(prompter, IDS_PLUS_NO_SIMULATION))
                return EDiscVerdict::Refuse;
            nSimulateWriting = 1;
        }
        switch (disc.nMediaType) {
        case kNeroMediaDVDMinusR:
        case kNeroMediaDVDPlusR:
            if (disc.bWriteable)
                return EDiscVerdict::Write;
            // A write-once disc that can't be written to is ejected before the question, so the
            // user can insert a blank one and Retry reads the new disc.
            m_api->EjectLoadCD(true);
            return Retry(prompter, IDS_DVD_R_NOT_EMPTY, EBoxIcon::Error) ? EDiscVerdict::AskAgain
                                                                         : EDiscVerdict::Refuse;
        case kNeroMediaDVDMinusRW:
        case kNeroMediaDVDPlusRW:
            // A rewritable disc is only written over if the user agrees; otherwise it is ejected.
            return AskYes(prompter, IDS_DVD_RW_NOT_EMPTY) ? EDiscVerdict::Write : EDiscVerdict::RefuseEject;
        default:
            // Any other media type, including no disc: Retry reads the drive again, while Cancel
            // ejects.
            return Retry(prompter, IDS_DVD_DISC_REQUIRED, EBoxIcon::None) ? EDiscVerdict::AskAgain
                                                                          : EDiscVerdict::RefuseEject;
        }
    };
    // The image recorder's default file is an .iso, with .nrg also offered in the filter.
    return CheckDisc(device, prompter, fnChooseImageFile, "MyPhotoAlbum.iso",
                     "Image Files (*.iso)|*.iso|Image Files (*.nrg)|*.nrg|All Files (*.*)|*.*||", judge);
}

int CNeroEngine::NeroEngine_CheckCDDisc(const NeroDeviceRecord& device, IBurnPrompter& prompter,
                                        const ChooseImageFileFn& fnChooseImageFile)
{
    const auto judge = [&](const NeroDiscInfo& disc) {
        switch (disc.nMediaType) {
        case kNeroMediaCDRW:
            // A rewritable CD is only written over when the user says Yes; otherwise it is
            // ejected.
            return AskYes(prompter, IDS_CD_RW_NOT_EMPTY) ? EDiscVerdict::Write : EDiscVerdict::RefuseEject;
        case kNeroMediaCDR:
            if (disc.bWriteable)
                return EDiscVerdict::Write;
            m_api->EjectLoadCD(true);
            return Retry(prompter, IDS_CD_R_NOT_EMPTY, EBoxIcon::Error) ? EDiscVerdict::AskAgain : EDiscVerdict::Refuse;
        default:
            return Retry(prompter, IDS_CD_DISC_REQUIRED, EBoxIcon::None) ? EDiscVerdict::AskAgain
                                                                         : EDiscVerdict::RefuseEject;
        }
    };
    // The CD image defaults to .nrg, and only .nrg or any file is offered.
    return CheckDisc(device, prompter, fnChooseImageFile, "MyPhotoAlbum.nrg",
                     "Image Files (*.nrg)|*.nrg|All Files (*.*)|*.*||", judge);
}
