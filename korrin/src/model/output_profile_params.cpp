/*
 * Parameter items and the parameter set of an output profile. Assigning an item copies every field
 * except pUIData, so UI links stay with the object that holds them, and Duplicate relies on that.
 * VerifyAdjustData takes a source's layout and list while deciding whether the current value
 * survives.
 */
#include "korrin/output_profile_params.h"

#include "text_util.h"

#include <algorithm>

_OUTPUT_AV_PARAMETER_ITEM& _OUTPUT_AV_PARAMETER_ITEM::operator=(const _OUTPUT_AV_PARAMETER_ITEM& other)
{
    dwStyle = other.dwStyle;
    strDesc = other.strDesc;
    strValue = other.strValue;
    strEditMask = other.strEditMask;
    strEditTemplate = other.strEditTemplate;
    strValidChars = other.strValidChars;
    valueList = other.valueList;
    nMaxLength = other.nMaxLength;
    return *this;
}

// Layout and list come from source. The current value stays only when bKeep is false and the new
// list is non-empty and offers the value in any letter case. With the list {"25", "29.970"},
// "29.970" stays, while "30" becomes source's value. Always returns 1.
int _OUTPUT_AV_PARAMETER_ITEM::VerifyAdjustData(const _OUTPUT_AV_PARAMETER_ITEM& source, bool bKeep)
{
    dwStyle = source.dwStyle;
    strDesc = source.strDesc;
    strEditMask = source.strEditMask;
    strEditTemplate = source.strEditTemplate;
    strValidChars = source.strValidChars;
    nMaxLength = source.nMaxLength;
    valueList = source.valueList;
    const bool bOffered = std::any_of(valueList.begin(), valueList.end(),
                                      [&](const std::string& strEntry) { return EqualNoCase(strEntry, strValue); });
    if (bKeep || valueList.empty() || !bOffered)
        strValue = source.strValue;
    return 1;
}

void _OUTPUT_AV_OPTIONS_NEW::Init()
{
    using Param = _OUTPUT_AV_PARAMETER_ITEM;
    // Rebuilds each item from its parameter, list, valid characters and maximum length (0 when not
    // given), keeping the item's pUIData.
    const auto set = [this](Item item, Param parameter, std::vector<std::string> list, std::string strValid = {},
                            int32_t nMaxLength = 0) {
        void* pUIData = (*this)[item].pUIData;
        parameter.valueList = std::move(list);
        parameter.strValidChars = std::move(strValid);
        parameter.nMaxLength = nMaxLength;
        (*this)[item] = parameter;
        (*this)[item].pUIData = pUIData;
    };
    set(VideoCodec, Param("Video Codenc", 1, "xvid"), {"xvid", "mpeg1video", "mpeg2video", "mpeg4", "h263"});
    set(VideoSize, Param("Video Size", 1, "320x240"), {"320x240"}, "0123456789xX");
    set(VideoBitRate, Param("Video Bitrate(kb/s)", 5, "512"), {"256", "512", "768", "1000", "1500"}, "0123456789.", 6);
    set(VideoFrameRate, Param("Video Framerate", 1, "Auto"), {"Auto", "25", "29.970", "23.976"});
    set(AudioCodec, Param("Audio Codenc", 1, "aac"), {"aac", "mp2", "ac3", "arm_nb"});
    set(AudioBitRate, Param("Audio Bitrate(kb/s)", 5, "64"),
        {"32", "40", "48", "56", "64", "80", "96", "112", "128", "160", "192", "224", "256", "320"}, "0123456789.", 5);
    set(AudioSampleRate, Param("Audio Samplerate", 1, "44100"),
        {"48000", "44100", "32000", "24000", "22050", "11025", "8000"});
    set(AudioChannels, Param("Audio Channel", 1, "2"), {"2", "1"});
    set(AudioDisable, Param("Audio Disable", 1, "False"), {"True", "False"});
}

void _OUTPUT_AV_OPTIONS_NEW::Duplicate(const _OUTPUT_AV_OPTIONS_NEW& source)
{
    dwMask = source.dwMask;
    // The item assignment leaves this set's pUIData in place.
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = source.items[i];
}

void _OUTPUT_AV_OPTIONS_NEW::ClearAllUIData()
{
    for (_OUTPUT_AV_PARAMETER_ITEM& item : items)
        item.pUIData = nullptr;
}

int _OUTPUT_AV_OPTIONS_NEW::VerifyAdjustData(const _OUTPUT_AV_OPTIONS_NEW& source, bool bKeep)
{
    dwMask = source.dwMask;
    // The same bKeep applies to every item.
    for (size_t i = 0; i < items.size(); ++i)
        items[i].VerifyAdjustData(source.items[i], bKeep);
    return 1;
}
