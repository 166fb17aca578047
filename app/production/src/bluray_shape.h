// How the pictures of a Blu-ray album lie in the profile's frame. A disc player shows every frame at
// 16:9, whatever its pixel count (1440 x 1080 has pixels a third wider than tall): the pictures are
// made in square pixels for a 16:9 screen and squeezed across into the frame. A 4:3 project keeps its
// shape: its pictures fill the middle of the frame, with bars at the sides.
#pragma once

struct BlurayShape {
    int nWorkWidth, nWorkHeight; // the pictures in square pixels
    int nPictureWidth;           // how much of the frame's width they fill, centred
};

// nCorrection is the project's aspect-ratio correction: 2 is 16:9, anything else 4:3.
BlurayShape GetBlurayShape(int nCorrection, int nFrameWidth, int nFrameHeight);
