// The external engine while the library burns: its user-dialog callback, and the burn of a VCD/SVCD
// image.
#include "production/burn_prompter.h"
#include "production/nero_engine.h"

#include "core/log.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

namespace {

// The library's answers to its user dialogs.
constexpr int kDialogNo = 0;
constexpr int kDialogYes = 1;
constexpr int kDialogCancel = 3;
constexpr int kDialogContinue = 5;

// Passed unchanged to every image burn.
constexpr uint32_t kImageBurnFlags = 0x10C;

} // namespace

// The prompter and the job-text callback stored here are used by the user dialog below.
void CNeroEngine::SetUserDialog(IBurnPrompter* pPrompter, std::function<void(const std::string&)> fnJobText)
{
    m_pPrompter = pPrompter;
    m_fnJobText = std::move(fnJobText);
}

void CNeroEngine::JobText(const std::string& strText) const
{
    // Without a callback the text is dropped.
    if (m_fnJobText)
        m_fnJobText(strText);
}

int CNeroEngine::NeroEngine_UserDialog(const NeroDialogRequest& request, std::string& strReply)
{
    // A question nobody can be asked (no job set the prompter) is answered No.
    const auto ask = [this](BurnQuestion question) {
        // A missing prompter yields Cancel; each case below either ignores the answer or turns
        // anything but Retry into No.
        return m_pPrompter ? m_pPrompter->Ask(question) : EBoxAnswer::Cancel;
    };
    switch (request.eType) {
    // Unsupported dialogs are cancelled without asking.
    case ENeroDialog::Unsupported: return kDialogCancel;
    // These four dialogs are answered Continue without asking the user.
    case ENeroDialog::DiscNotEmpty:
    case ENeroDialog::WriteFailed:
    case ENeroDialog::BurnProofOff:
    case ENeroDialog::AutoLoaderFull: return kDialogContinue;
    case ENeroDialog::TooMuchData:
        // Shows the blocks to write and the free blocks, then answers No whatever the user clicks.
        ask({IDS_NERO_TOO_MUCH_DATA,
             FillPlaceholders(LoadLangString(IDS_NERO_TOO_MUCH_DATA),
                              {std::to_string(request.llBlocksToWrite), std::to_string(request.llFreeBlocks)}),
             "Error", EBoxIcon::Error, EBoxButtons::Ok});
        return kDialogNo;
    case ENeroDialog::WaitForDisc:
        // Only Retry answers Yes; any other answer, Cancel included, gives No.
        if (request.nReason == kNeroWaitNoDisc)
            return ask({0, "Please insert an Empty CD/DVD to retry. Click No to cancel", "Require Disc",
                        EBoxIcon::Error, EBoxButtons::RetryCancel}) == EBoxAnswer::Retry
                       ? kDialogYes
                       : kDialogNo;
        if (request.nReason == kNeroWaitNoSpace || request.nReason == kNeroWaitNoSpaceOnMedium) {
            ask({0,
                 "No enough space to write the disc, please reduce some photos , albums or extra files and try again.",
                 "Require Disc", EBoxIcon::Error, EBoxButtons::Ok});
            return kDialogNo;
        }
        // Any other wait reason only shows the library's own text, without asking, and is answered
        // No.
        if (m_api)
            JobText(m_api->GetLocalizedWaitCDText(request.nReason));
        return kDialogNo;
    // The reply carries the stored image path.
    case ENeroDialog::ImageFileName: strReply = m_strImageFilePath; return kDialogYes;
    case ENeroDialog::EraseDisc: {
        if (!m_api)
            return kDialogNo;
        // -1 means no disc and -2 means the recorder cannot erase; any other value is the time in
        // seconds.
        const int nSeconds = m_api->GetCDRWErasingTime();
        if (nSeconds == -1)
            JobText("No CD inserted");
        else if (nSeconds == -2)
            JobText("This CD recorder doesn't support CDRW");
        else
            JobText(FillPlaceholders("Erasing DVD/CD-RW. This will take %d seconds.", {std::to_string(nSeconds)}));
        if (m_api->EraseDisc())
            JobText("Erasing DVD/CD-RW finished successfully");
        else
            ask({0, "Error erasing the DVD/CD-RW", {}, EBoxIcon::Error, EBoxButtons::Ok});
        // The dialog continues whether the erase worked or not; a failure is only shown to the
        // user.
        return kDialogContinue;
    }
    }
    return kDialogNo;
}

// Returns 0 with strError set when the burn cannot start, and 1 once the burn has run, with
// nResult holding EndBurn's result.
int CNeroEngine::NeroEngine_BurnVCDImage(const std::string& strDevice, const std::string& strCuePath,
                                         const std::function<void(int)>& fnSetPos,
                                         const std::function<void(const std::string&)>& fnSetText, int& nResult,
                                         std::string& strError)
{
    TheLog().WriteLine(" === Burn VCD(SVCD) with Nero Burning Engine =====");
    // nResult stays -1 unless the burn runs.
    nResult = -1;
    if (!m_api) {
        strError = "NeroAPI is not connected";
        return 0;
    }
    if (!m_api->OpenDevice(strDevice)) {
        strError = "Error while open device.";
        return 0;
    }
    NeroBurnProgress progress;
    progress.fnPercent = fnSetPos;
    // The burn asks this engine's abort state on each callback.
    progress.fnAborted = [this] { return IsAborted(); };
    progress.fnLogLine = [](const std::string& strLine) { TheLog().WriteLine(strLine); };
    progress.fnPhase = fnSetText;
    // The library's record holds at most 251 characters of the path.
    constexpr size_t kMaxCuePath = 251;
    // Checked after the device is opened, so the device is closed before returning.
    if (strCuePath.size() > kMaxCuePath) {
        m_api->CloseDevice();
        strError = "The image's path is longer than " + std::to_string(kMaxCuePath) + " characters: " + strCuePath;
        return 0;
    }
    nResult = EndBurn(m_api->BurnImage(strCuePath, kImageBurnFlags, 0, progress), strError);
    return 1;
}
