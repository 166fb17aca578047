// lvdev wipesheet OUT.png: every wipe of the video albums' table (by its index, 0 the cross-fade) at
// 1/4, 1/2 and 3/4 of its way, as the video album's timeline draws it.
#include "commands.h"
#include "contact_sheet.h"

#include "cximage/ximage.h"
#include "korrin/timeline_project.h"
#include "media/smpte_wipe.h"

#include <cstdio>
#include <numeric>

int RunWipeSheet(const LvdevArgs& args)
{
    // One entry per wipe, 0 to kWipeCount - 1 in table order.
    std::vector<int> indexes(CTimelineProject::kWipeCount);
    std::iota(indexes.begin(), indexes.end(), 0);
    auto draw = [](int nIndex, int nQuarter, const CxImage& a, const CxImage& b, CxImage& frame) {
        // The frame starts as a copy of a, so it has a's size and format before its bits are
        // overwritten.
        frame = a;
        const int nWidth = static_cast<int>(a.GetWidth()), nHeight = static_cast<int>(a.GetHeight());
        const int nStride = static_cast<int>(a.GetEffWidth());
        // Quarters 1, 2 and 3 give a progress of 0.25, 0.5 and 0.75.
        const double dProgress = nQuarter / 4.0;
        const int nCode = CTimelineProject::GetTransitionCode(nIndex);
        if (nCode == kFadeWipeCode) {
            // The cross-fade blends the whole buffer, stride times height bytes, with the row
            // padding included.
            ApplyFade(dProgress, a.GetBits(), b.GetBits(), frame.GetBits(), size_t(nStride) * nHeight);
            return true;
        }
        const auto pMap = GetWipeMap(nCode, nWidth, nHeight);
        if (!pMap) {
            std::fprintf(stderr, "lvdev: wipe %d (code %d) has no shape\n", nIndex, nCode);
            // Returning false makes WriteContactSheet return 1 without writing the sheet.
            return false;
        }
        ApplyWipe(*pMap, dProgress, CTimelineProject::kBorderSoftness, a.GetBits(), b.GetBits(), frame.GetBits(),
                  nStride);
        return true;
    };
    return WriteContactSheet(args.positionals[0], indexes, draw);
}
