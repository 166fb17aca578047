// A button that previews a text-effect fill: the fill over the whole button, framed purple while
// pressed and dark blue otherwise, with the button's name over it. Without a fill (or when none can be
// made) only the background shows.
#pragma once

#include "korrin/text_effect.h"

#include <QAbstractButton>

#include <string>

class CTextEffectButton : public QAbstractButton {
public:
    explicit CTextEffectButton(QWidget* pParent = nullptr);

    // Set by the owner, which keeps the style; making the brush may normalise it in place.
    _TextBrushStyle* m_pStyle = nullptr;
    // Where texture files are looked up.
    std::string m_strTexturePath;

protected:
    void paintEvent(QPaintEvent* event) override;
};
