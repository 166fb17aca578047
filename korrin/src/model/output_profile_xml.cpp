// Profile files: one "output_profile" document per profile.
#include "korrin/output_profile.h"

#include "korrin/xml_node_write.h"
#include "model_log.h"
#include "text_util.h"
#include "xml/xml_parse.h"

#include <algorithm>

namespace {

using Item = _OUTPUT_AV_OPTIONS_NEW::Item;

// Pairs each option slot with the name of the child element that holds it. The same name, such as
// "codenc", can appear in both tables because video and audio options sit under different parent
// elements.
struct ParameterElement {
    Item item;
    const char* szName;
};

// The order of rows here sets the order of elements in a written file. Reading looks each element
// up by its path, so the order does not matter there.
constexpr ParameterElement kVideoElements[] = {{Item::VideoCodec, "codenc"},
                                               {Item::VideoSize, "size"},
                                               {Item::VideoBitRate, "bitrate"},
                                               {Item::VideoFrameRate, "framerate"}};
constexpr ParameterElement kAudioElements[] = {{Item::AudioCodec, "codenc"},
                                               {Item::AudioBitRate, "bitrate"},
                                               {Item::AudioSampleRate, "samplerate"},
                                               {Item::AudioChannels, "channel"},
                                               {Item::AudioDisable, "disabled"}};

// Entry n (from 1) of a comma-separated list, trimmed; empty for n <= 0 or past the end.
std::string GetValueFromValueList(const std::string& strList, int n)
{
    // For "a, b ,c" and n = 2, the loop steps past one comma to begin = 2, end is the comma at 5,
    // and trimming " b " gives "b". With n = 4 the search runs off the end and the result is
    // empty.
    if (n <= 0)
        return {};
    size_t begin = 0;
    for (int i = 1; i < n; ++i) {
        begin = strList.find(',', begin);
        if (begin == std::string::npos)
            return {};
        ++begin;
    }
    const size_t end = strList.find(',', begin);
    return Trim(std::string_view(strList).substr(begin, end == std::string::npos ? std::string::npos : end - begin));
}

// Fills one option from its element. The offered choices come from "value_list", or from "value"
// alone when the list attribute is missing or empty, and the chosen value is kept among those
// choices.
void ReadAVProfileItemData(CXMLParse& reader, const std::string& strPath, _OUTPUT_AV_PARAMETER_ITEM& parameter)
{
    reader.GetElementAttribute(strPath, "style", parameter.dwStyle);
    std::string strList;
    reader.GetElementAttribute(strPath, "desc", parameter.strDesc);
    reader.GetElementAttribute(strPath, "value", parameter.strValue);
    reader.GetElementAttribute(strPath, "value_list", strList);
    parameter.valueList.clear();
    if (strList.empty()) {
        parameter.valueList.push_back(parameter.strValue);
        return;
    }
    // Reading stops at the first empty entry, so "a,,b" yields only "a", and an empty first entry
    // leaves the list empty.
    for (int n = 1;; ++n) {
        std::string strEntry = GetValueFromValueList(strList, n);
        if (strEntry.empty())
            break;
        parameter.valueList.push_back(std::move(strEntry));
    }
    // The stored value must match an offered choice, ignoring case; otherwise it falls back to the
    // first choice, so value "x" with list "a,b" becomes "a". With an empty list the value is left
    // as read.
    const bool bOffered = std::any_of(parameter.valueList.begin(), parameter.valueList.end(),
                                      [&](const std::string& s) { return EqualNoCase(s, parameter.strValue); });
    if (!bOffered && !parameter.valueList.empty())
        parameter.strValue = parameter.valueList.front();
}

// Writes one option at depth 3, under the video or audio element. A list of fewer than two entries
// is written as the value alone, and reading turns that back into a one-entry list holding the
// value.
void WriteParameter(CQRXXMLDocument& document, const char* szName, const _OUTPUT_AV_PARAMETER_ITEM& parameter)
{
    CQRXXMLNodeWrite element(document, 3, szName, true);
    element.AddAttrib("desc", parameter.strDesc);
    element.AddAttrib("style", static_cast<unsigned>(parameter.dwStyle));
    element.AddAttrib("value", parameter.strValue);
    std::string strList = parameter.strValue;
    // Two or more entries are joined with commas and no spaces: {"a","b","c"} is written as
    // "a,b,c".
    if (parameter.valueList.size() >= 2) {
        strList.clear();
        for (const std::string& strEntry : parameter.valueList)
            strList += (strList.empty() ? "" : ",") + strEntry;
    }
    element.AddAttrib("value_list", strList);
    element.Flush();
}

} // namespace

// Remembers the path, then fills the format fields, both visibility flags and every option slot
// named in the two tables, each from a fixed element path. Always returns 1, whatever the reader
// found.
int CAVOutputProfile::ReadDataFromXMLProfileFile(const std::string& strPath)
{
    m_strFile = strPath;
    CXMLParse reader;
    reader.InitXMLParse(strPath);
    const std::string strFormat = "//output_profile/format";
    reader.GetElementAttribute(strFormat, "format", m_strFormat);
    reader.GetElementAttribute(strFormat, "ext", m_strExt);
    reader.GetElementAttribute(strFormat, "desc_l", m_strDescLong);
    reader.GetElementAttribute(strFormat, "desc_s", m_strDescShort);
    reader.GetElementAttribute(strFormat, "sys_profile", m_bSysProfile);

    const std::string strVideo = "//output_profile/parameters/video";
    reader.GetElementAttribute(strVideo, "visible", m_bVideoVisible);
    for (const ParameterElement& element : kVideoElements)
        ReadAVProfileItemData(reader, strVideo + "/" + element.szName, m_own[element.item]);
    const std::string strAudio = "//output_profile/parameters/audio";
    reader.GetElementAttribute(strAudio, "visible", m_bAudioVisible);
    for (const ParameterElement& element : kAudioElements)
        ReadAVProfileItemData(reader, strAudio + "/" + element.szName, m_own[element.item]);
    return 1;
}

// Builds the whole document in memory and writes it to disk once at the end. The depths 0 to 3
// given to the writers match the element paths that reading uses.
int CAVOutputProfile::WriteDataToXMLProfileFile(const std::string& strPath) const
{
    CQRXXMLDocument document;
    document.FillXMLFileHeader();
    {
        CQRXXMLNodeWrite root(document, 0, "output_profile", false);
        root.Flush();
        {
            CQRXXMLNodeWrite format(document, 1, "format", true);
            format.AddAttrib("format", m_strFormat);
            format.AddAttrib("ext", m_strExt);
            format.AddAttrib("sys_profile", m_bSysProfile);
            format.AddAttrib("desc_l", m_strDescLong);
            format.AddAttrib("desc_s", m_strDescShort);
            format.Flush();
        }
        CQRXXMLNodeWrite parameters(document, 1, "parameters", false);
        parameters.Flush();
        {
            CQRXXMLNodeWrite video(document, 2, "video", false);
            video.AddAttrib("visible", m_bVideoVisible);
            video.Flush();
            for (const ParameterElement& element : kVideoElements)
                WriteParameter(document, element.szName, (*m_pWorking)[element.item]);
        }
        CQRXXMLNodeWrite audio(document, 2, "audio", false);
        audio.AddAttrib("visible", m_bAudioVisible);
        audio.Flush();
        for (const ParameterElement& element : kAudioElements)
            WriteParameter(document, element.szName, (*m_pWorking)[element.item]);
    }
    // Logs the error and returns 0 when the file cannot be written, and returns 1 otherwise.
    if (const std::error_code error = document.WriteHandleFile(strPath)) {
        LogModelError("Create XML Output Profile file " + strPath + " error: " + error.message());
        return 0;
    }
    return 1;
}
