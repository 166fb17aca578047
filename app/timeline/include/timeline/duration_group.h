// The "Duration:" group both option dialogs show: the album's transition and photo seconds, and the
// photo's own, chosen by the radios "Album:" and "Custom:". The spins take whole seconds 0 to 99, so a
// value that could not be stored never reaches the photo.
#pragma once

#include <QGroupBox>

class CDVDImage;
class QRadioButton;
class QSpinBox;

class CDurationGroup : public QGroupBox {
public:
    explicit CDurationGroup(int nGroupId, QWidget* parent);

    // Shows the album's seconds and the photo's own (the album's when it has none; 2 and 3 without album).
    void ShowPhoto(const CDVDImage& image);
    // Custom mode or no album: the custom seconds; Album mode: both follow the album (-1).
    void StorePhoto(CDVDImage& image) const;
    bool IsCustom() const;
    void SetCustom(bool bCustom);
    int CustomTransition() const;
    int CustomPhoto() const;
    void SetCustomPhoto(int nSeconds);

    QSpinBox* m_pCustomTrans;
    QSpinBox* m_pCustomPhoto;

private:
    void UpdateStates();
    // Both seconds 0 would make a photo that never shows: the photo gets one second.
    void OnDurationChange();

    QRadioButton* m_pAlbumMode;
    QRadioButton* m_pCustomMode;
    QSpinBox* m_pAlbumTrans;
    QSpinBox* m_pAlbumPhoto;
    bool m_bShowing = false;
};
