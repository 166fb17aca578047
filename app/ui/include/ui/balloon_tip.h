// A tooltip drawn as a speech balloon whose pointer touches the mouse cursor. A dialog registers its
// controls with a text and an icon and passes every message through FilterMouseMessage; the balloon
// shows half a second after the mouse comes to rest on a control and goes when the mouse moves away,
// a button is pressed or the cursor leaves the point.
#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class CBalloonTip : public QWidget {
public:
    CBalloonTip();

    // Becomes a hidden popup owned by the parent.
    void Create(QWidget* pParent);
    // Registers or replaces the text and icon of a control (a null icon: none).
    void AddTool(QWidget* pWnd, const QString& text, const QPixmap& icon);
    void FilterMouseMessage(const QEvent& event);
    // Passes the mouse input over the page and its descendants through FilterMouseMessage while
    // bActive() says so, before the page sees it.
    void FilterMessagesOf(QWidget* pPage, std::function<bool()> bActive);
    // The icon is drawn in twice its hot spot (its middle), each coordinate in its low 8 bits; a null
    // icon clears it.
    void SetIcon(const QPixmap& icon);
    // Starts the delay after which the balloon shows the text at the point (the cursor without one).
    void ShowAt(const QString& text, std::optional<QPoint> point = std::nullopt);

    int m_nDelay = 500; // ms from rest to showing

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* pWatched, QEvent* event) override;

private:
    struct Tool {
        QString text;
        QPixmap icon;
    };

    void OnShowTimer();
    void OnWatchTimer();
    void Hide();
    QSize TextSize() const;

    QPoint m_point;
    QString m_text;
    QTimer m_showTimer;
    QTimer m_watchTimer;
    QPixmap m_icon;
    QSize m_iconSize;
    QFont m_font;
    QHash<const QWidget*, Tool> m_tools;
    QPointer<QWidget> m_pFilteredPage;
    std::function<bool()> m_bFilterActive;
};
