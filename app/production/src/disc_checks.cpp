/*
 * Checks, before a burn, that the recorder holds a disc of the right kind that can be written,
 * asking the user through an IBurnPrompter about each problem. Each of the three checks waits
 * until the unit is ready, checks the disc kind, then checks whether the disc is empty, looping
 * for as long as the user chooses Retry. A check returns 1 when burning may go on and 0 when the
 * user declines or nothing can be checked. The DVD checks may set nSimulateWriting to 1 when plus
 * media is in the drive. QuestionById builds questions from string ids, and UnattendedAnswer picks
 * the answer for a question that no one is asked.
 */
#include "production/disc_checks.h"

#include "production/burn_prompter.h"

#include "burn/burn_engine.h"
#include "burn/starburn_devices.h"
#include "core/log.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

namespace {

constexpr int kProfileCDR = 9;
constexpr int kProfileCDRW = 10;
constexpr int kProfileDVDR = 0x11;
constexpr int kProfileDVDRWOverwrite = 0x13;
constexpr int kProfileDVDRWSequential = 0x14;
constexpr int kProfileDVDPlusRW = 0x1a;
constexpr int kProfileDVDPlusR = 0x1b;

// Any other profile returns false, so WaitForDVDProfile asks for another disc.
bool IsDVDProfile(int nProfile)
{
    switch (nProfile) {
    case kProfileDVDR:
    case kProfileDVDRWOverwrite:
    case kProfileDVDRWSequential:
    case kProfileDVDPlusRW:
    case kProfileDVDPlusR: return true;
    default: return false;
    }
}

EBoxAnswer Ask(IBurnPrompter& prompter, uint32_t nTextId, EBoxIcon eIcon, EBoxButtons eButtons)
{
    return prompter.Ask(QuestionById(nTextId, eIcon, eButtons));
}

// Asks to retry while the recorder is not ready; false when the user cancels.
template <typename Ready>
bool WaitUntilReady(IBurnPrompter& prompter, Ready isReady)
{
    // The unit is polled again after each Retry; any other answer, including an unattended Cancel,
    // ends the wait with false.
    while (!isReady())
        if (Ask(prompter, IDS_RECORDER_NOT_READY, EBoxIcon::Error, EBoxButtons::RetryCancel) != EBoxAnswer::Retry)
            return false;
    return true;
}

// Simulation cannot be done on plus media: the user agrees to a real write (simulate_writing 1) or not.
bool AgreeToRealWrite(IBurnPrompter& prompter, int& nSimulateWriting)
{
    // Only the values 0 and 2 lead to the question; any other value passes unchanged. Example: a
    // value of 2 with a Yes answer becomes 1.
    if (nSimulateWriting != 0 && nSimulateWriting != 2)
        return true;
    if (Ask(prompter, IDS_PLUS_NO_SIMULATION, EBoxIcon::Question, EBoxButtons::YesNo) != EBoxAnswer::Yes)
        return false;
    nSimulateWriting = 1;
    return true;
}

bool Retry(IBurnPrompter& prompter, uint32_t nTextId, EBoxIcon eIcon)
{
    return Ask(prompter, nTextId, eIcon, EBoxButtons::RetryCancel) == EBoxAnswer::Retry;
}

// The profile of a DVD disc, asking for one while another disc (or none that can be read) is in.
bool WaitForDVDProfile(CBurnEngine& engine, IBurnPrompter& prompter, int& nProfile)
{
    for (;;) {
        // Reset on each round, so a failed read leaves no stale profile behind.
        nProfile = 0;
        if (!engine.GetProfile(&nProfile)) {
            if (!Retry(prompter, IDS_PROFILE_READ_ERROR, EBoxIcon::Error))
                return false;
            continue;
        }
        if (IsDVDProfile(nProfile))
            return true;
        const bool bCD = nProfile == kProfileCDR || nProfile == kProfileCDRW;
        // A CD in the drive gets an error icon; any other non-DVD profile, such as 0 when none
        // could be read, gets no icon.
        if (!Retry(prompter, IDS_DVD_DISC_REQUIRED, bCD ? EBoxIcon::Error : EBoxIcon::None))
            return false;
    }
}

} // namespace

BurnQuestion QuestionById(uint32_t nTextId, EBoxIcon eIcon, EBoxButtons eButtons)
{
    // The member between the text and the icon is left empty.
    return {nTextId, LoadLangString(nTextId), {}, eIcon, eButtons};
}

EBoxAnswer UnattendedAnswer(const BurnQuestion& question)
{
    // Boxes with an Ok button are agreed to, Yes/No questions are answered No, and Retry/Cancel
    // questions are cancelled, so the retry loops in this file end at once and a disc that is not
    // empty is not overwritten.
    switch (question.eButtons) {
    case EBoxButtons::Ok:
    case EBoxButtons::OkCancel: return EBoxAnswer::Ok;
    case EBoxButtons::YesNo: return EBoxAnswer::No;
    case EBoxButtons::RetryCancel: return EBoxAnswer::Cancel;
    }
    // Reached only for an EBoxButtons value outside the four cases above.
    return EBoxAnswer::Cancel;
}

int BurnEngine_CheckDVDDisc(CBurnEngine* pEngine, int& nSimulateWriting, IBurnPrompter& prompter)
{
    // Without an engine the check fails at once, without asking anything.
    if (pEngine == nullptr)
        return 0;
    if (!WaitUntilReady(prompter, [pEngine] { return pEngine->IsUnitReady() != 0; }))
        return 0;
    int nProfile = 0;
    if (!WaitForDVDProfile(*pEngine, prompter, nProfile))
        return 0;
    const bool bPlus = nProfile == kProfileDVDPlusRW || nProfile == kProfileDVDPlusR;
    if (bPlus && !AgreeToRealWrite(prompter, nSimulateWriting))
        return 0;
    for (;;) {
        int nEmpty = 0;
        if (!pEngine->IsDiscEmpty(&nEmpty)) {
            if (!Retry(prompter, IDS_DISC_STATUS_READ_ERROR, EBoxIcon::Error))
                return 0;
            continue;
        }
        // A nonzero nEmpty means the disc is blank, so the burn may go on.
        if (nEmpty)
            return 1;
        // A write-once DVD that holds data cannot be reused: the user can only put in another disc
        // and retry, which reads the empty state again.
        if (nProfile == kProfileDVDR || nProfile == kProfileDVDPlusR) {
            if (!Retry(prompter, IDS_DVD_R_NOT_EMPTY, EBoxIcon::Error))
                return 0;
            continue;
        }
        // A rewritable DVD that holds data is burnt over only when the user answers Yes.
        return Ask(prompter, IDS_DVD_RW_NOT_EMPTY, EBoxIcon::Question, EBoxButtons::YesNo) == EBoxAnswer::Yes ? 1 : 0;
    }
}

int BurnEngine_CheckCDDisc(CBurnEngine* pEngine, IBurnPrompter& prompter, const std::function<void()>& fnRunEraseDialog)
{
    if (pEngine == nullptr)
        return 0;
    if (!WaitUntilReady(prompter, [pEngine] { return pEngine->IsUnitReady() != 0; }))
        return 0;
    int nProfile = 0;
    // A failed profile read leaves this loop and goes on to the disc information; only a profile
    // that was read and is not a CD leads to the question.
    while (pEngine->GetProfile(&nProfile) && nProfile != kProfileCDR && nProfile != kProfileCDRW)
        if (!Retry(prompter, IDS_CD_DISC_REQUIRED, EBoxIcon::Warning))
            return 0;
    for (;;) {
        // Zeroed, so bytes that a short read leaves unfilled do not count as set.
        uint8_t info[CBurnEngine::kDiscInfoSize] = {};
        if (!pEngine->GetDiscInfo(info)) {
            if (!Retry(prompter, IDS_DISC_STATUS_READ_ERROR, EBoxIcon::Error))
                return 0;
            continue;
        }
        // The code treats a disc whose low two status bits are clear as blank.
        if ((info[2] & 0x03) == 0)
            return 1;
        // The code takes this bit as marking a rewritable disc, which it offers to erase.
        if (info[2] & 0x10) {
            if (Ask(prompter, IDS_CD_RW_NOT_EMPTY, EBoxIcon::Question, EBoxButtons::YesNo) != EBoxAnswer::Yes)
                return 0;
            // After the erase dialog the check returns 1, whatever the dialog did.
            fnRunEraseDialog();
            return 1;
        }
        pEngine->LoadUnload(0);
        if (!Retry(prompter, IDS_CD_R_NOT_EMPTY, EBoxIcon::Error))
            return 0;
    }
}

int StarBurnEngine_CheckDVDDisc(CBurnerDeviceList* pList, int& nSimulateWriting, IBurnPrompter& prompter)
{
    // With no list, or no device selected in it, the check returns 0.
    const StarBurnDevice* pDevice = pList != nullptr ? pList->GetSelected() : nullptr;
    if (pDevice == nullptr)
        return 0;
    std::string strError;
    // Released on every way out.
    const auto grabber = pList->OpenGrabber(*pDevice, strError);
    if (!grabber) {
        TheLog().WriteError("StarBurnEngine_CheckDVDDisc: %s", strError.c_str());
        return 0;
    }
    // The grabber is captured by reference; it lives until the check returns.
    if (!WaitUntilReady(prompter, [&grabber] { return grabber->TestUnitReady(); }))
        return 0;
    for (;;) {
        switch (grabber->GetDiscType()) {
        // An unknown disc ends the check after a message box with only Ok, whose text is given
        // directly with id 0 and no retry.
        case kDiscTypeUnknown:
            prompter.Ask({0,
                          "Unknown disc type inserted. Please take another disc to have a try.",
                          {},
                          EBoxIcon::None,
                          EBoxButtons::Ok});
            return 0;
        case kDiscTypeDVDR:
        case kDiscTypeDVDRWSequential:
        case kDiscTypeDVDRWOverwrite:
        case kDiscTypeDVDPlusRW:
        case kDiscTypeDVDPlusR: break;
        case kDiscTypeCDR:
        case kDiscTypeCDRW:
            if (!Retry(prompter, IDS_DVD_DISC_REQUIRED, EBoxIcon::Error))
                return 0;
            continue;
        // Any type not named above is asked for again, without an icon.
        default:
            if (!Retry(prompter, IDS_DVD_DISC_REQUIRED, EBoxIcon::None))
                return 0;
            continue;
        }
        // The type is read again here, after the switch.
        const int nType = grabber->GetDiscType();
        if ((nType == kDiscTypeDVDPlusRW || nType == kDiscTypeDVDPlusR) &&
            !AgreeToRealWrite(prompter, nSimulateWriting))
            return 0;
        // A disc that is no longer a DVD goes back to the type question, which asks the user; asking the
        // disc information again without end would hang the check.
        for (bool bDVD = true; bDVD;) {
            StarBurnDiscInformation info;
            if (!grabber->GetDiscInformation(info))
                return 0;
            // The code takes a zero in this byte as a blank disc.
            if (info.bytes[1] == 0)
                return 1;
            switch (grabber->GetDiscType()) {
            case kDiscTypeDVDR:
            case kDiscTypeDVDPlusR:
                if (!Retry(prompter, IDS_DVD_R_NOT_EMPTY, EBoxIcon::Error))
                    return 0;
                // After a Retry the inner loop reads the disc information again.
                break;
            case kDiscTypeDVDRWSequential:
            case kDiscTypeDVDRWOverwrite:
            case kDiscTypeDVDPlusRW:
                return Ask(prompter, IDS_DVD_RW_NOT_EMPTY, EBoxIcon::Question, EBoxButtons::YesNo) == EBoxAnswer::Yes
                           ? 1
                           : 0;
            // Clearing bDVD sends the outer loop back to the disc-type check.
            default: bDVD = false; break;
            }
        }
    }
}
