/*
 * Loads a bitmap by numeric id from a resource library, by default the one beside the executable.
 * Each call registers the library with QResource under a new root, reads that root's "bitmap/<id>"
 * entry, then unregisters it again. The caller's image is replaced only on success.
 */
#include "ui/resource_bitmap.h"

#include "ui/shared_utils.h"

#include "core/log.h"
#include "shellcore/resource_library.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QResource>
#include <QThread>

#include <atomic>

bool LoadResourceBitmap(QImage& bitmap, int nID)
{
    return LoadResourceBitmap(bitmap, nID, std::filesystem::path(GetExeFolder()) / GetResourceDllName());
}

bool LoadResourceBitmap(QImage& bitmap, int nID, const std::filesystem::path& library)
{
    // Each load maps the library under a root of its own, so that loads on several threads never
    // unmap one another's.
    static std::atomic<unsigned> s_nLoads{0};
    // The counter is atomic so that two loads running at once never get the same root.
    const QString root = QString("/resquill-%1").arg(++s_nLoads);
    const QString file = QString::fromStdString(library.string());
    if (!QResource::registerResource(file, root)) {
        TheLog().WriteError("resource library %s cannot be loaded", library.c_str());
        const QCoreApplication* app = QCoreApplication::instance();
        // The message box appears only on the application's GUI thread. Other threads just log the
        // error and return false.
        if (app != nullptr && QThread::currentThread() == app->thread())
            QMessageBox(QMessageBox::Critical, "Error", "Couldn't load Resquill.dll").exec();
        return false;
    }
    const QImage image(":" + root + "/bitmap/" + QString::number(nID));
    // QImage has already read its data by this point, so unregistering does not affect the image.
    QResource::unregisterResource(file, root);
    // An id with no such entry gives a null image. The caller's bitmap is then left unchanged.
    if (image.isNull())
        return false;
    bitmap = image;
    return true;
}
