#include "views.h"

#include "burn_view.h"
#include "main_view.h"
#include "painter_view.h"
#include "popups_view.h"
#include "toolkit2_view.h"
#include "toolkit_view.h"

#include <stdexcept>

namespace {

// Wraps a maker that takes no options.
ViewMaker WithoutOptions(std::unique_ptr<QWidget> (*make)())
{
    return [make](const QStringList& options) {
        if (!options.isEmpty())
            throw std::invalid_argument("the view takes no option " + options.first().toStdString());
        return make();
    };
}

} // namespace

const std::map<std::string, ViewMaker>& Views()
{
    static const std::map<std::string, ViewMaker> views{
        {"main", WithoutOptions(MakeMainView)},
        {"painter", WithoutOptions(MakePainterView)},
        {"popups", WithoutOptions(MakePopupsView)},
        {"toolkit", WithoutOptions(MakeToolkitView)},
        {"toolkit2", WithoutOptions(MakeToolkit2View)},
        {"burn-view", MakeBurnView},
        {"burn-option-page", MakeBurnOptionPageView},
        {"video-profile-page", WithoutOptions(MakeVideoProfilePageView)},
        {"extra-files", WithoutOptions(MakeExtraFilesView)},
    };
    return views;
}
