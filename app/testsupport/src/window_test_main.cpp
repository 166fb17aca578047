// The window tests run offscreen with one font, one style and scale 1, so that sizes and pixel samples
// are the same on every machine; the application is prepared as the program prepares its own, and
// sound plays into nothing.
#include "ui/startup.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("SDL_AUDIODRIVER", "dummy");
    // A locale other than "C", so that the start-up test sees the program put numbers back to "C".
    qputenv("LC_ALL", "C.UTF-8");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setFont(QFont("Liberation Sans", 9));
    ui::PrepareApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
