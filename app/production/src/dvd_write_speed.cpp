/*
 * Maps a speed index to a DVD write speed from the table for the media's kind. Media of any other
 * kind get the lowest speed.
 */
#include "production/dvd_write_speed.h"

int DvdWriteSpeedOfIndex(EDvdMediaKind eKind, int nSpeedIndex)
{
    static constexpr int kPlus[] = {3324, 3324, 5540, 11080, kHighestDvdSpeed};
    static constexpr int kMinus[] = {1385, 2770, 5540, 11080, kHighestDvdSpeed};
    // Wraps any index, including a negative one, into 0..4: -1 gives 4 and 7 gives 2.
    const int nIndex = ((nSpeedIndex % 5) + 5) % 5;
    switch (eKind) {
    case EDvdMediaKind::Plus: return kPlus[nIndex];
    case EDvdMediaKind::Minus: return kMinus[nIndex];
    case EDvdMediaKind::Other: break;
    }
    return 1385;
}
