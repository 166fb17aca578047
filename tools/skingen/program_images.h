// Pictures of the program's "images" folder that skingen draws: the Options dialog's category list (the
// selected item's background, and one square icon per category on magenta, which the list makes
// transparent), and the timeline's item strips (black is their mask).
#pragma once

#include "skin_description.h"

#include <vector>

namespace skingen {

const std::vector<Picture>& ProgramImages();

} // namespace skingen
