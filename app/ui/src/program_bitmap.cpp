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

QImage LoadProgramBitmap(int nID)
{
    if (!g_bRegistered)
        RegisterProgramResources((QCoreApplication::applicationDirPath() + "/albavia.rcc").toStdString());
    return QImage(QString(":/bitmap/%1.png").arg(nID));
}

} // namespace ui
