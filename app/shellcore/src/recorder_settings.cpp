/*
 * Loads and saves the recorder preferences and the audio-video output folder, each in its own
 * named registry section, through the section helpers. RecorderValues pairs each stored name with
 * a member of one CRecorderSettings, so Load and Save walk the same seven entries. Load leaves the
 * object untouched when the section is missing. The single-value savers open or create the section
 * and write just one value. Each save logs a failed write through SectionSaved.
 */
#include "shellcore/app_settings.h"

#include "settings_section.h"

#include <array>

namespace {

constexpr const char* kRecorderSection = "Recorder";
constexpr const char* kOutputSection = "AVOutputProfile";

// The array holds pointers into s, so it must not outlive the object it was built from.
std::array<SettingsInt, 7> RecorderValues(CRecorderSettings& s)
{
    return {{
        {"DriverMode", &s.m_nDriverMode, 0},
        {"CDWritingMode", &s.m_nCDWritingMode, 0},
        {"bInterBurningEngine", &s.m_bInterBurningEngine, 0},
        {"nCurrentNeroDrive", &s.m_nCurrentNeroDrive, 0},
        {"nBrevantaBurningEngine", &s.m_nBrevantaBurningEngine, 0},
        {"VideoEncodingQuality", &s.m_nVideoEncodingQuality, 0},
        {"PaddingDVD", &s.m_bPaddingDVD, 0},
    }};
}

} // namespace

int CRecorderSettings::Load()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToRead(holder, kRecorderSection);
    // A missing section still counts as loaded, and every member keeps its current value.
    if (!pRegistry)
        return 1;
    *this = CRecorderSettings();
    // The object was reset just before, so any value absent from the section ends up with the
    // constructor's value, not the one it held before Load.
    ReadIntsPlainly(*pRegistry, RecorderValues(*this));
    return 1;
}

int CRecorderSettings::Save()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToWrite(holder, kRecorderSection);
    // WriteInts attempts all seven values even after one fails; the result is 1 only when the
    // section opened and every value was written.
    return SectionSaved(kRecorderSection, pRegistry && WriteInts(*pRegistry, RecorderValues(*this)));
}

EBurningEngine CRecorderSettings::GetBurningEngine() const
{
    // Any stored number other than Integrated's, including an unexpected one, maps to Brevanta.
    return m_nBrevantaBurningEngine == static_cast<int32_t>(EBurningEngine::Integrated) ? EBurningEngine::Integrated
                                                                                        : EBurningEngine::Brevanta;
}

bool CRecorderSettings::SwitchToBrevantaEngine()
{
    if (m_nBrevantaBurningEngine == static_cast<int32_t>(EBurningEngine::Brevanta))
        return false;
    m_nBrevantaBurningEngine = static_cast<int32_t>(EBurningEngine::Brevanta);
    // The whole section is rewritten; true reports that the member changed, whatever Save returns.
    Save();
    return true;
}

int CRecorderSettings::SaveVideoEncodingQuality()
{
    return SaveSectionValue(kRecorderSection, "VideoEncodingQuality", m_nVideoEncodingQuality);
}

int CRecorderSettings::SavePaddingDVD()
{
    return SaveSectionValue(kRecorderSection, "PaddingDVD", m_bPaddingDVD);
}

int CAVOutputProfileSettings::Load()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToRead(holder, kOutputSection);
    // If the section exists but has no OutputFolder, Read clears the string, so the folder becomes
    // empty; a missing section leaves it unchanged.
    if (pRegistry)
        pRegistry->Read("OutputFolder", m_strOutputFolder);
    return 1;
}

int CAVOutputProfileSettings::Save()
{
    return SaveSectionValue(kOutputSection, "OutputFolder", m_strOutputFolder);
}
