#include "picture_util.h"

#include <algorithm>
#include <cctype>

#include "korrin/dvd_project.h"

std::string UpperExtension(const std::string& strPath)
{
    const size_t nDot = strPath.find_last_of('.');
    if (nDot == std::string::npos)
        return {};
    std::string strExt = strPath.substr(nDot + 1);
    std::transform(strExt.begin(), strExt.end(), strExt.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return strExt;
}

std::string FileNamePart(const std::string& strPath)
{
    const size_t nSep = strPath.find_last_of("/\\");
    return nSep == std::string::npos ? strPath : strPath.substr(nSep + 1);
}

int PhotoScaleMode()
{
    const CDVDProject* pProject = CDVDProject::GetGlobalDVDProject();
    return pProject ? pProject->Get_nPhotoScaleMode() : 0;
}
