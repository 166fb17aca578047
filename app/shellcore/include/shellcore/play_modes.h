// What a disc does after an album has played (the project's "play_mode", the General settings'
// "PlaybackMode"): the built-in texts of the lists that choose it, in the order of the mode numbers.
#pragma once

inline constexpr const char* kPlayModeTexts[] = {
    "Return to the menu",
    "Play the next album, then return to the menu",
    "Play the next album, then the first again",
    "Play the same album again",
};
