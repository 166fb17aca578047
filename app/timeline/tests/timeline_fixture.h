// A project with one photo album whose photos have given transition and display seconds, and a timeline
// over it laid out at a known size.
#pragma once

#include "timeline/timeline_ctrl.h"

#include "core/messages.h"
#include "ui/message_event.h"

#include "korrin/album_image.h"
#include "korrin/album_records.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <QApplication>

#include <deque>
#include <vector>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

// A page that keeps the numbered messages it gets.
class RecordingPage : public QWidget {
public:
    std::vector<CMessage> m_messages;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != ui::MessageEvent::EventType())
            return QWidget::event(event);
        m_messages.push_back(static_cast<ui::MessageEvent*>(event)->Message());
        return true;
    }
};

class TimelineTest : public ::testing::Test {
protected:
    // Photos of (transition, display) seconds.
    CDVDAlbumImage* MakeAlbum(const std::vector<std::pair<int, int>>& durations)
    {
        m_pAlbum = m_project.AllocImageAlbum();
        m_project.AddAlbum(m_pAlbum);
        for (auto [nOne, nTwo] : durations) {
            auto* pPhoto = new CDVDImage(m_pAlbum);
            pPhoto->Put_nOneDuration(nOne);
            pPhoto->Put_nTwoDuration(nTwo);
            m_pAlbum->AddDVDImage(pPhoto);
        }
        return m_pAlbum;
    }

    // A timeline of the given width showing the album, rebuilt.
    CTimelineCtrl& Timeline(int nWidth = 600)
    {
        m_pTimeline = std::make_unique<CTimelineCtrl>();
        m_pTimeline->Initialize(nullptr);
        m_pTimeline->resize(nWidth, CTimelineCtrl::kBandsHeight + 20);
        m_pTimeline->SetAlbum(m_pAlbum);
        m_pTimeline->RebuildVideoTrack();
        // The music track follows the rebuild by message.
        QApplication::processEvents();
        return *m_pTimeline;
    }

    // A music clip of the file's length in seconds at an offset in seconds, on the timeline's music track.
    _AUDIO_SOURCE* AddClip(int nOffset, int nLength)
    {
        _AUDIO_SOURCE& source = m_sources.emplace_back("song.wav", nLength * 1000u);
        source.dwOffsetInTrack = nOffset * 1000u;
        m_pTimeline->AddMusicItem(&source);
        return &source;
    }

    CDVDImage* Photo(int n) const { return m_pAlbum->GetDVDImageArray()[n]; }

    CDVDProject m_project;
    CDVDAlbumImage* m_pAlbum = nullptr;
    std::deque<_AUDIO_SOURCE> m_sources;
    std::unique_ptr<CTimelineCtrl> m_pTimeline;
};
