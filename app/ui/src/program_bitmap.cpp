#include "ui/program_bitmap.h"

#include <QCoreApplication>
#include <QResource>
#include <QString>

namespace ui {

namespace {

bool g_bRegistered = false;

} // namespace

bool RegisterProgramResources(const std::string& rccFile)
{
    if (!QResource::registerResource(QString::fromStdString(rccFile)))
        return false;
    g_bRegistered = true;
    return true;
}

namespace {

// The picture of that kind ("bitmap" or "icon") and id; the file beside the program is registered on
// first use.
QImage LoadProgramPicture(const char* pszKind, int nID)
{
    if (!g_bRegistered)
        RegisterProgramResources((QCoreApplication::applicationDirPath() + "/albavia.rcc").toStdString());
    return QImage(QString(":/%1/%2.png").arg(pszKind).arg(nID));
}

} // namespace

QImage LoadProgramBitmap(int nID)
{
    return LoadProgramPicture("bitmap", nID);
}

QImage LoadProgramIconFile(int nID)
{
    return LoadProgramPicture("icon", nID);
}

} // namespace ui
