#include "ui/preview_hint_static.h"

#include "core/event.h"
#include "shellcore/localization.h"

#include <QPainter>

namespace {
constexpr uint32_t kPlayHint = 57532; // "Please press the <Play> button to preview ..."
}

CPreviewHintStatic::CPreviewHintStatic(const CEvent* event1, const CEvent* event2, int nMode, QWidget* parent)
    : QWidget(parent), m_pEvent1(event1), m_pEvent2(event2), m_nMode(nMode)
{
    // Nothing is erased: while the preview runs, its pictures stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPreviewHintStatic::paintEvent(QPaintEvent*)
{
    if (!m_pEvent1->IsSet() || !m_pEvent2->IsSet())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_nMode != 0)
        return;
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(LoadLangString(kPlayHint)));
}
