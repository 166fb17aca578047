// What the menu view's tests share: a private settings folder, a small template laid out into
// g_DVDMenu for a project with albums, and mouse helpers for widgets.
#pragma once

#include "menuview/menu_template_list.h"

#include "testsupport/menu_fixture.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include "orbelle/dvd_menu.h"
#include "orbelle/menu_button.h"
#include "orbelle/menu_text.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

class MenuViewTest : public ::testing::Test {
protected:
    MenuViewTest() : m_config("LUMIVANE_CONFIG_DIR", (m_scratch / "config").c_str()) {}

    ~MenuViewTest() override
    {
        g_DVDMenu.CleanMenuData();
        g_DVDMenu.SetProject(nullptr);
        FreeMenuTemplateList();
    }

    // The fixture template laid out for the project with nAlbums albums.
    void LayOutMenu(int nAlbums)
    {
        menutest::AddAlbums(m_project, nAlbums);
        const auto xml = menutest::WriteTemplate(m_scratch / "menu");
        g_DVDMenu.SetProject(&m_project);
        g_DVDMenu.SetBasePath(xml.parent_path().string());
        g_DVDMenu.ChangeTemplate(xml.string());
        ASSERT_TRUE(g_DVDMenu.IsParsed());
    }

    // The menu texts of a kind on the current page, in list order.
    template <class T>
    static std::vector<T*> Texts()
    {
        std::vector<T*> texts;
        for (const auto& pObject : g_DVDMenu.GetObjectPtrList())
            if (auto* pText = dynamic_cast<T*>(pObject.get()))
                texts.push_back(pText);
        return texts;
    }

    testsupport::ScratchFolder m_scratch;
    testsupport::ScopedEnv m_config;
    CDVDProject m_project;
};

// The centre of a menu-frame rectangle scaled into a widget of the given size.
inline QPoint CentreIn(const QWidget& widget, const CxRect& frame)
{
    const double sx = widget.width() / double(CDVDMenu::kFrameWidth);
    const double sy = widget.height() / double(CDVDMenu::kFrameHeight);
    return {int((frame.left + frame.right) / 2 * sx), int((frame.top + frame.bottom) / 2 * sy)};
}
