// The nine encoding parameters of an output profile (four video, five audio), each one row of the
// output-parameters page: a description, the value in use, the values offered and how it may be edited.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct _OUTPUT_AV_PARAMETER_ITEM {
    enum Style : uint32_t { Shown = 1, Greyed = 2, FreeText = 4 };

    _OUTPUT_AV_PARAMETER_ITEM() = default;
    _OUTPUT_AV_PARAMETER_ITEM(std::string strDescription, uint32_t dwStyleBits, std::string strCurrent)
        : dwStyle(dwStyleBits), strDesc(std::move(strDescription)), strValue(std::move(strCurrent))
    {}
    // Copies everything but the page's row object.
    _OUTPUT_AV_PARAMETER_ITEM(const _OUTPUT_AV_PARAMETER_ITEM& other) { *this = other; }
    _OUTPUT_AV_PARAMETER_ITEM& operator=(const _OUTPUT_AV_PARAMETER_ITEM& other);

    // Takes the definition of `source`; keeps the current value when `bKeep` is 0 and the new list
    // still offers it (without regard to case), else takes the source's value. Returns 1.
    int VerifyAdjustData(const _OUTPUT_AV_PARAMETER_ITEM& source, bool bKeep);

    uint32_t dwStyle = Shown;
    std::string strDesc;
    std::string strValue;
    std::string strEditMask;
    std::string strEditTemplate;
    std::string strValidChars; // empty: any
    std::vector<std::string> valueList;
    int32_t nMaxLength = 0;  // 0: no limit
    void* pUIData = nullptr; // the parameter page's row object
};

struct _OUTPUT_AV_OPTIONS_NEW {
    enum Item : int {
        VideoCodec,
        VideoSize,
        VideoBitRate,
        VideoFrameRate,
        AudioCodec,
        AudioBitRate,
        AudioSampleRate,
        AudioChannels,
        AudioDisable,
        ItemCount
    };
    static constexpr int kVideoItems = 4;

    // The defaults.
    _OUTPUT_AV_OPTIONS_NEW() { Init(); }
    _OUTPUT_AV_OPTIONS_NEW(const _OUTPUT_AV_OPTIONS_NEW&) = delete;
    _OUTPUT_AV_OPTIONS_NEW& operator=(const _OUTPUT_AV_OPTIONS_NEW&) = delete;

    void Init();
    // Copies the mask and the parameters; the page's row objects stay.
    void Duplicate(const _OUTPUT_AV_OPTIONS_NEW& source);
    void ClearAllUIData();
    int VerifyAdjustData(const _OUTPUT_AV_OPTIONS_NEW& source, bool bKeep);

    _OUTPUT_AV_PARAMETER_ITEM& operator[](Item item) { return items[static_cast<size_t>(item)]; }
    const _OUTPUT_AV_PARAMETER_ITEM& operator[](Item item) const { return items[static_cast<size_t>(item)]; }

    uint32_t dwMask = 0x000F000F; // bits 0-3 video, 16-20 audio
    std::array<_OUTPUT_AV_PARAMETER_ITEM, ItemCount> items;
};
