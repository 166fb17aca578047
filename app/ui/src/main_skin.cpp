/*
 * Reads the main window's skin from an XML file: six window colours, seven skinned toolbars, four
 * button bars and the album button height. The arrays of entry names are walked by position, so
 * their order fixes which member each entry fills. The most recently built skin object is kept in
 * a global. GetSkinColor and GetMainSkin read that global, and a skin object clears it on
 * destruction only if it is still the current one.
 */
#include "ui/main_skin.h"

#include "skin_reading.h"

using ui::skin::Attribute;
using ui::skin::Number;

namespace {

// Positions must line up with m_toolBars, m_buttonBars and m_colors, because LoadSkin indexes
// these arrays by the member's position.
constexpr const char* kToolBarNames[] = {"main_tool_bar",  "edit_tool_bar",   "menu_tool_bar",      "burn_tool_bar",
                                         "photo_tool_bar", "encode_tool_bar", "edit_tool_bar_video"};
constexpr const char* kButtonBarNames[] = {"album_button", "edit_button", "transition_button", "burn_button"};
constexpr const char* kColorNames[] = {"main_dlg",  "organize_page",   "menu_page",
                                       "burn_page", "photo_configure", "tab_page"};
constexpr uint32_t kOtherKindColor = 0xF3E3D6;

CMainSkin* g_pMainSkin = nullptr;

} // namespace

CMainSkin::CMainSkin()
{
    // Every toolbar slot holds an object from the start, so LoadSkin can fill it in place.
    for (auto& bar : m_toolBars)
        bar = std::make_unique<CSkinToolBar>();
    // The newest skin becomes the global one.
    g_pMainSkin = this;
}

CMainSkin::~CMainSkin()
{
    if (g_pMainSkin == this)
        g_pMainSkin = nullptr;
}

void CMainSkin::LoadSkin(const std::string& programFolder, const std::string& skinFile, bool bReload)
{
    // The path is stored before the file is opened, so it is set even when loading fails and the
    // rest of the skin keeps its old values.
    m_skinFilePath = programFolder + "/skins/" + skinFile;
    CXMLParse xml;
    if (!ui::skin::OpenSkinFile(xml, programFolder, skinFile))
        return;
    m_skinRoot = ui::skin::SkinRoot(xml, programFolder);
    for (size_t i = 0; i < m_colors.size(); ++i)
        xml.GetElementAttributeColor("//skins/window_color", kColorNames[i], m_colors[i]);
    for (size_t i = 0; i < m_toolBars.size(); ++i)
        LoadToolBar(xml, kToolBarNames[i], *m_toolBars[i]);
    for (size_t i = 0; i < m_buttonBars.size(); ++i)
        ui::skin::LoadButtonBar(xml, std::string("//skins/") + kButtonBarNames[i], m_skinRoot, m_buttonBars[i],
                                bReload);
    xml.GetElementAttribute("//skins/album_button", "button_height", m_nAlbumButtonHeight);
}

void CMainSkin::SetQuietNotify(CCoolButtonBar& bar, HWND hWnd, UINT nMessage)
{
    bar.SetNotifyMessage(hWnd, nMessage);
    bar.EnableToolTip(0);
}

// Reads one toolbar's button count, image folder, background layout, hotspots and button positions
// from the entry //skins/ followed by the bar's name.
void CMainSkin::LoadToolBar(CXMLParse& xml, const char* name, CSkinToolBar& bar) const
{
    const std::string path = std::string("//skins/") + name;
    // A bar the skin gives no usable count keeps what it had.
    const int nCount = Number(xml, path, "count");
    if (!bar.SetButtonCount(nCount))
        return;
    // The folder attribute is read from //name rather than from under //skins.
    bar.SetImageFolder(m_skinRoot + "/" + Attribute(xml, std::string("//") + name, "folder"));
    const std::string background = path + "/background";
    bar.SetLayout(Number(xml, background, "split_x"), Number(xml, background, "split_width"),
                  Number(xml, background, "button_x0"), Number(xml, background, "tab_height"));
    std::vector<CxRect> hotspots;
    for (int i = 0; i < nCount; ++i) {
        const std::string hotspot = ui::skin::Child(path, "hotspot", i);
        const int x = Number(xml, hotspot, "x"), y = Number(xml, hotspot, "y");
        // Hotspots are stored as left, top, right and bottom, so x 10 and width 40 give a right
        // edge of 50.
        hotspots.push_back({x, y, x + Number(xml, hotspot, "width"), y + Number(xml, hotspot, "height")});
    }
    bar.SetHotspots(hotspots);
    // Positions form a count by count grid. Entry s holds attributes x0 and up, so 3 buttons read
    // x0, x1 and x2 from each of 3 position entries.
    for (int s = 0; s < nCount; ++s) {
        const std::string position = ui::skin::Child(path, "position", s);
        for (int h = 0; h < nCount; ++h)
            bar.SetPosition(s, h, Number(xml, position, "x" + std::to_string(h)));
    }
}

// Kinds 0 to 6 map onto the six skin colours. Kind 3, for example, gives the menu page colour. Any
// other kind gets a fixed colour, and with no skin loaded every valid kind gives 0.
uint32_t GetSkinColor(int nKind)
{
    // Kinds 1 and 2 both name the organize view.
    static constexpr int kColorOfKind[] = {0, 1, 1, 2, 3, 4, 5};
    if (nKind < 0 || nKind > 6)
        return kOtherKindColor;
    if (g_pMainSkin == nullptr)
        return 0;
    const CMainSkin& skin = *g_pMainSkin;
    const uint32_t colors[] = {skin.GetMainDlgColor(),  skin.GetOrganizePageColor(),   skin.GetMenuPageColor(),
                               skin.GetBurnPageColor(), skin.GetPhotoConfigureColor(), skin.GetTabPageColor()};
    return colors[kColorOfKind[nKind]];
}

CMainSkin* GetMainSkin()
{
    return g_pMainSkin;
}
