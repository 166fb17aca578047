/*
 * Lets the user pick a folder from a shell namespace tree shown in a modal browser window, and
 * keeps the chosen path. DoModal builds the browser and hands it a callback. Start reports that
 * the browser is ready, then each change of the tree's current item, and OnBrowseMessage routes
 * these to OnInitialized or OnSelChanged. Those answer by sending message events back, which the
 * browser's event override turns into status-line text or a tree selection. After the window
 * closes, DoModal reads the tree's current item again, and only a file-system folder yields IDOK.
 */
#include "shelldialogs/folder_chooser_dlg.h"

#include "ui/ctrl_id.h"
#include "ui/message_event.h"
#include "ui/shell_folder_tree.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr size_t kStatusLength = 35;
constexpr char kBrowserTitle[] = "Current Selection";

// The browser window: the title, the status line, the folder tree, OK and Cancel. What happens in it is
// told to the chooser through one callback, as (message, parameter).
class CFolderBrowser : public QDialog {
public:
    using Callback = std::function<void(QWidget* pBrowser, UINT nMessage, LPARAM lParam)>;

    // The tree is created with this window as its parent, so the window owns and deletes it.
    CFolderBrowser(QWidget* pParent, std::shared_ptr<const IShellNamespace> pNamespace)
        : QDialog(pParent), m_pTree(new CShellFolderTree(this, std::move(pNamespace)))
    {
        setWindowTitle("Browse for Folder");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(kBrowserTitle, this));
        m_pStatus = new QLabel(this);
        m_pStatus->setObjectName("status");
        layout->addWidget(m_pStatus);
        layout->addWidget(m_pTree, 1);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        ui::SetCtrlId(buttons->button(QDialogButtonBox::Ok), CFolderChooserDlg::IDOK);
        ui::SetCtrlId(buttons->button(QDialogButtonBox::Cancel), CFolderChooserDlg::IDCANCEL);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        resize(320, 400);
        m_pTree->Initialize();
    }

    // Tells the chooser the browser is ready, then every selection change.
    void Start(Callback callback)
    {
        // The callback is stored before its first use, since the selection-change connection below
        // also calls through m_callback. kBrowserInitialized goes out at once, before any
        // selection change is connected.
        m_callback = std::move(callback);
        m_callback(this, CFolderChooserDlg::kBrowserInitialized, 0);
        connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* pItem) {
            // A null current item is not reported. Otherwise the item's tree parameter goes out as
            // lParam, which OnBrowseMessage reads back as a QTreeWidgetItem pointer.
            if (pItem != nullptr)
                m_callback(this, CFolderChooserDlg::kSelectionChanged, LPARAM(CShellFolderTree::ItemParam(pItem)));
        });
    }

    CShellFolderTree* Tree() const { return m_pTree; }

protected:
    bool event(QEvent* event) override
    {
        // Every message event is consumed and answered with true, even one with another message
        // number. kSetSelection acts only with a nonzero wParam, which OnInitialized sends as 1.
        // All other events go to QDialog.
        if (event->type() != ui::MessageEvent::EventType())
            return QDialog::event(event);
        CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
        if (message.nMessage == CFolderChooserDlg::kSetStatusText)
            m_pStatus->setText(QString::fromStdString(message.payload));
        else if (message.nMessage == CFolderChooserDlg::kSetSelection && message.wParam != 0)
            m_pTree->SelectPath(message.payload);
        return true;
    }

private:
    CShellFolderTree* m_pTree;
    QLabel* m_pStatus = nullptr;
    Callback m_callback;
};

} // namespace

// Keeps kStatusLength characters and appends "...". A 50-character path shows as its first 35
// characters plus three dots, 38 in all. A path of exactly 35 shows whole.
std::string ShortenForStatus(const std::string& text)
{
    if (text.size() <= kStatusLength)
        return text;
    return text.substr(0, kStatusLength) + "...";
}

CFolderChooserDlg::CFolderChooserDlg(const std::string& strInitialFolder, QWidget* pParent,
                                     std::shared_ptr<const IShellNamespace> pNamespace)
    : m_pParent(pParent), m_pNamespace(std::move(pNamespace)), m_strInitialFolder(strInitialFolder)
{}

CFolderChooserDlg::~CFolderChooserDlg() = default;

int CFolderChooserDlg::DoModal()
{
    // The path starts as the initial folder on every call, so a second DoModal does not begin from
    // the previous run's result.
    m_strFolderPath = m_strInitialFolder;
    CFolderBrowser browser(m_pParent, m_pNamespace);
    browser.Start(
        [this](QWidget* pBrowser, UINT nMessage, LPARAM lParam) { OnBrowseMessage(pBrowser, nMessage, lParam); });
    const bool bAccepted = browser.exec() == QDialog::Accepted;
    // The browser is a local of this call and is destroyed on return, so the stored pointer is
    // cleared once exec has finished.
    m_pBrowser = nullptr;
    const CShellFolderTree::ItemRecord* pRecord = CShellFolderTree::GetRecord(browser.Tree()->currentItem());
    // Cancel, no current item, or a virtual folder without the FileSystem attribute all end as
    // IDCANCEL. In that case m_strFolderPath keeps what the last selection change set.
    if (!bAccepted || pRecord == nullptr || !(pRecord->dwAttributes & CShellFolderTree::FileSystem))
        return IDCANCEL;
    m_strFolderPath = pRecord->strPath;
    return IDOK;
}

void CFolderChooserDlg::OnBrowseMessage(QWidget* pBrowser, UINT nMessage, LPARAM lParam)
{
    // The browser pointer is refreshed on every message, so the handlers below send to the window
    // that is running.
    m_pBrowser = pBrowser;
    if (nMessage == kBrowserInitialized)
        OnInitialized();
    else if (nMessage == kSelectionChanged)
        OnSelChanged(reinterpret_cast<QTreeWidgetItem*>(lParam));
}

void CFolderChooserDlg::OnInitialized()
{
    // With an empty initial folder no selection is requested, and the status line is set to empty.
    if (!m_strInitialFolder.empty())
        ui::SendMessage(m_pBrowser, kSetSelection, 1, 0, m_strInitialFolder);
    SetStatusText(ShortenForStatus(m_strInitialFolder));
}

void CFolderChooserDlg::OnSelChanged(QTreeWidgetItem* pItem)
{
    // A virtual folder has no file-system path.
    const CShellFolderTree::ItemRecord* pRecord = CShellFolderTree::GetRecord(pItem);
    const bool bFileSystem = pRecord != nullptr && (pRecord->dwAttributes & CShellFolderTree::FileSystem);
    // A virtual folder or a null record clears the path, and the status line then shows empty.
    m_strFolderPath = bFileSystem ? pRecord->strPath : std::string();
    SetStatusText(ShortenForStatus(m_strFolderPath));
}

void CFolderChooserDlg::SetStatusText(const std::string& text)
{
    ui::SendMessage(m_pBrowser, kSetStatusText, 0, 0, text);
}
