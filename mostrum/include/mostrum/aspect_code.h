// The aspect code the MPEG encoder writes into a stream ("-a" of mpeg2enc), by the project's aspect
// correction and the stream's target format.
#pragma once

// Correction 2 is 16:9 (code 3); 1, and any value but 0 and 2, is 4:3 (code 2). Correction 0 keeps the
// picture's pixels square, which code 1 says: only an MPEG-1 stream, a VCD still, may carry it. A
// DVD-Video or SVCD stream knows 4:3 and 16:9 alone (mpeg2enc refuses code 1 for an SVCD, and a DVD
// player has no such picture), so there it is flagged 4:3.
int MpegAspectCode(int nCorrection, int nTargetFormat);
