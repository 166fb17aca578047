#include "views.h"

const std::map<std::string, ViewMaker>& Views()
{
    static const std::map<std::string, ViewMaker> views;
    return views;
}
