/*
 * Makes pictures of popups that a window's grab leaves out: a balloon tip, waited for until it
 * shows and then grabbed; a transition preview whose stepping thread is held after a set number of
 * steps; and a window's picture with a menu's picture painted over it. PreviewAtFrame blocks until
 * its thread has taken those steps.
 */
#include "popup_pictures.h"

#include "shellcore/transition_catalogue.h"
#include "ui/balloon_tip.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPainter>

#include <memory>
#include <stdexcept>

QPixmap BalloonPicture(const QString& text, const QPixmap& icon)
{
    CBalloonTip balloon;
    balloon.Create(nullptr);
    balloon.m_nDelay = 0;
    balloon.SetIcon(icon);
    balloon.ShowAt(text, QPoint(400, 300));
    // With no delay the balloon can show at once, but it shows through events, so this waits up to
    // 2000 ms, handling events in slices of at most 50 ms.
    const QDeadlineTimer deadline(2000);
    while (!balloon.isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!balloon.isVisible())
        throw std::invalid_argument("the balloon did not show");
    return balloon.grab();
}

CTransitionPreview* PreviewAtFrame(size_t nIndex, int nFrames, const COLORREF* pBackground, QWidget* pParent)
{
    LoadBuiltinTransitions();
    const std::vector<TransitionEntry>& catalogue = GetTransitionList();
    if (catalogue.size() <= nIndex)
        throw std::invalid_argument("the transition catalogue is short");
    // The stepping thread takes nFrames steps at once, then holds until the preview goes.
    auto reached = std::make_shared<CEvent>();
    // With nFrames 30 the wait returns true 30 times, so 30 steps run unheld; on the 31st call it
    // sets reached, then blocks until stop is set and ends the run.
    PreviewStepWait stepWait = [nLeft = nFrames, reached](CEvent& stop) mutable {
        if (nLeft-- > 0)
            return true;
        reached->Set();
        stop.Wait();
        return false;
    };
    auto* preview = new CTransitionPreview(pBackground, 1, pParent, GetExeFilePath(), std::move(stepWait));
    preview->setFixedSize(CTransitionPreview::kWidth, CTransitionPreview::kHeight);
    preview->SetTransition(catalogue[nIndex].pfnCreate);
    // Blocks until the thread has taken its nFrames steps, so the preview returned shows that
    // frame.
    reached->Wait();
    return preview;
}

std::unique_ptr<QWidget> PictureWithMenu(const QPixmap& window, const QPixmap& menu, QPoint at)
{
    // Window 1010 x 640 with a 200 x 300 menu at (900, 400) gives 1100 x 700; the white fill
    // covers what lies past the window.
    QPixmap both(window.size().expandedTo(QSize(at.x() + menu.width(), at.y() + menu.height())));
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, window);
    painter.drawPixmap(at, menu);
    painter.end();
    auto label = std::make_unique<QLabel>();
    label->setPixmap(both);
    label->setFixedSize(both.size());
    return label;
}
