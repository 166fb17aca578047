// A contact sheet of transitions: each id's frames at 1/4, 1/2 and 3/4 of its way from a dark
// picture to a light one, four ids a row, each labelled with its number.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CxImage;

// Draws transition nId at nQuarter quarters (1 to 3) of its way from a to b into frame (made by the
// drawer at a's size). False, with one line on stderr, when it cannot.
using SheetFrameDrawer = std::function<bool(int nId, int nQuarter, const CxImage& a, const CxImage& b, CxImage& frame)>;

// Writes the sheet as PNG; 0, or 1 with one line on stderr.
int WriteContactSheet(const std::string& strOut, const std::vector<int>& ids, const SheetFrameDrawer& draw);
