// The product's splash picture, centred on the screen while the main window starts: it goes after four
// seconds or at the first key or mouse button pressed anywhere in the program, and that press is
// consumed. One exists at a time.
#pragma once

#include <QPixmap>
#include <QWidget>

class CSplashWindow : public QWidget {
public:
    static void EnableSplash(bool bEnable);
    static bool IsSplashEnabled();
    // When enabled and none is shown: shows the picture (the caller loads it) owned by the main window.
    // A null picture shows nothing.
    static void ShowSplash(QWidget* pMainWnd, const QPixmap& bitmap);
    // With a splash shown, a key press or a mouse button press hides it and is consumed (true).
    static bool FilterInputMessage(const QEvent& event);
    static void HideSplash();
    // The live splash, or null.
    static CSplashWindow* GetSplash();

    ~CSplashWindow() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CSplashWindow(QWidget* pMainWnd, const QPixmap& bitmap);

    QPixmap m_bitmap;
};
