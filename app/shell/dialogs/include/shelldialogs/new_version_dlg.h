// "Check for upgrades...": in checking mode the dialog starts an update check and shows its answer;
// otherwise it shows a result the caller put into its message, with the link to the product's site.
#pragma once

#include <QDialog>

class CLinkStatic;
class QLabel;

class CNewVersionDlg : public QDialog {
public:
    static constexpr int IDD = 212;
    static constexpr int IDC_CLOSE = 1251;
    static constexpr int IDC_WEBSITE_LABEL = 1252;
    static constexpr int IDC_LINK = 1253;
    static constexpr int IDC_MESSAGE = 1254;

    // bCheckingMode: the dialog becomes the check's notification window and, when an update address is
    // set, starts the check; without one it says where updates come from. The link to the product's site
    // shows only when a site address is set.
    explicit CNewVersionDlg(bool bCheckingMode, QWidget* pParent = nullptr);
    ~CNewVersionDlg() override;

    void SetMessage(const QString& text);
    QString GetMessage() const;

protected:
    bool event(QEvent* event) override;

private:
    void ShowLink();

    QLabel* m_pMessage;
    QLabel* m_pWebsiteLabel;
    CLinkStatic* m_pLink;
    bool m_bHasLink = false;
};
