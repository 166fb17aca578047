// What the album options page's drag lists need of the storyboard timeline they drop onto. The timeline
// control (control 1406 of the page) is one; the lists find it under the cursor by its control id and
// never see its tracks.
#pragma once

#include <QPoint>

class QWidget;

class CTimelineDropSite {
public:
    static constexpr int kCtrlId = 1406;
    enum ItemKind { kNoItem, kPhotoItem, kTransitionItem, kTitleItem, kCreditItem, kOtherItem };

    // The kind of the item at a point of the timeline's client area.
    virtual ItemKind DropItemKindAt(QPoint client) = 0;
    // Gives the photo or transition item at the point transition nIndex of the catalogue.
    virtual void DropTransition(QPoint client, int nIndex) = 0;
    // Moves music clip nClip to the start of the video item at the point; false when there is no such
    // clip.
    virtual bool DropMusicClip(QPoint client, int nClip) = 0;
    // Gives the selected photo or transition item transition nIndex; false when neither is selected.
    virtual bool ApplyTransitionToSelectedItem(int nIndex) = 0;
    // Moves the selection on to the next photo of the album shown.
    virtual void SelectNextPhoto() = 0;

    // The timeline that is this control, when it is one.
    static CTimelineDropSite* Of(QWidget* pWnd);

protected:
    ~CTimelineDropSite() = default;
};
