// The pictures of the main window's menu items: toolbar 269 of the program's bitmaps, a strip of 16 x 16
// pictures on white (which shows through), one per command below, in this order. bitmapgen draws the
// strip from the same list.
#pragma once

inline constexpr int kMenuBarToolbarId = 269;
inline constexpr int kMenuIconSize = 16;
inline constexpr int kMenuBarIconCommands[] = {
    57600, // New Project
    57601, // Open
    57603, // Save
    32789, // Add Photos
    33996, // Add Video Clips
    32807, // Add Background Music
    32853, // Remove Photos
    32855, // Rotate 90 Degree Clockwise
    32856, // Rotate 90 Degree Counterclockwise
    32852, // Album Preview
    33948, // Create DVD Video Disc
    32788, // Options
    32795, // Help Contents
    32792, // About
};

// The pictures of the organize page's popup menus (menu 194): toolbar 276, drawn and read as above.
inline constexpr int kEditorMenuToolbarId = 276;
inline constexpr int kEditorMenuIconCommands[] = {
    32918, // Remove
    32919, // Rotate 90 Degree Clockwise
    32920, // Rotate 90 Degree Counterclockwise
    32834, // Add Text or Artclip On Pictures
    32809, // Display Album with Full Screen
    32923, // Add to Album
    33936, // Add background music
    32925, // New Album
    32927, // Large Icons
    32928, // Small Icons
    32817, // List
    32818, // Details
    32819, // Thumbnails
};
