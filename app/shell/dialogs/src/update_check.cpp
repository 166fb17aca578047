/*
 * Checks for a newer program version by fetching a version file from a web address and posting the
 * answer as a message to the window registered with SetUpdateNotifyWindow. StartUpdateCheck checks
 * the address and creates a CUpdateCheck, which owns its network manager and follows the reply's
 * progress, redirects and completion. The check writes the body to version.ini in the current
 * temporary folder, parses it with ParseVersionFile and compares it with the program's own
 * version. Each check posts at most one answer (new version found, latest version, or failed with
 * a localized reason) and then deletes itself. With no window registered, answers are dropped.
 */
#include "shelldialogs/update_check.h"

#include "shellcore/product.h"
#include "shellcore/shell_paths.h"

#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

#include "core/atomic_file.h"
#include "core/log.h"
#include "core/nocase.h"
#include "core/text.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <charconv>
#include <filesystem>

namespace {

constexpr int kTransferTimeoutMs = 20000;
constexpr size_t kMaxFailureText = 254;
constexpr char kTooLarge[] = "The version file is larger than 64 KiB.";

// Zero means no window is waiting for answers.
HWND g_hNotifyWnd = 0;

// "1.37" as 137.
constexpr int Hundredths(std::string_view text)
{
    // nDecimals stays -1 until a dot is seen, then counts the digits after it.
    int nValue = 0, nDecimals = -1;
    for (const char c : text) {
        if (c == '.') {
            nDecimals = 0;
            continue;
        }
        nValue = nValue * 10 + (c - '0');
        if (nDecimals >= 0)
            ++nDecimals;
    }
    // "2.5" ends with one decimal and is scaled once, turning 25 into 250.
    for (; nDecimals < 2; ++nDecimals)
        nValue *= 10;
    return nValue;
}
static_assert(Hundredths("1.37") == 137 && Hundredths("2.5") == 250);

std::optional<int> WholeNumber(std::string_view text)
{
    // Surrounding double quotes are dropped, so a quoted 12 and a bare 12 both give 12.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    int nValue = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), nValue);
    // Trailing characters, an empty text or an out-of-range number give no value: "12a" fails.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return nValue;
}

// 57350 with the reason, cut to the length the platform's error texts had.
std::string FailureMessage(std::string strReason)
{
    // Longer reasons are cut to 254 characters before they are logged and shown.
    if (strReason.size() > kMaxFailureText)
        strReason.resize(kMaxFailureText);
    TheLog().WriteError("Update check: %s", strReason.c_str());
    // The reason fills the second placeholder, after the product name, and ends in a newline.
    return FillPlaceholders(LoadLangString(IDS_VERSION_CHECK_FAILED), {kProductName, strReason + "\n"});
}

// The one answer of a check; dropped when no window waits for it.
void PostAnswer(UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload)
{
    if (const HWND hWnd = GetUpdateNotifyWindow())
        PostMessage(hWnd, nMessage, wParam, lParam, std::move(payload));
}

// One fetch of the version file into the local file; deletes itself once it has posted its answer.
class CUpdateCheck : public QObject {
public:
    CUpdateCheck(const QUrl& url, std::filesystem::path localFile)
        : QObject(QCoreApplication::instance()), m_localFile(std::move(localFile))
    {
        QNetworkRequest request(url);
        // AlwaysNetwork skips any cached copy, so the answer always comes from the server.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        // Qt follows redirects but not from https to http; the redirected handler below limits
        // targets further to allowed addresses.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        // After 20 seconds without data the reply ends with an error, which reaches OnFinished as
        // a failure.
        request.setTransferTimeout(kTransferTimeoutMs);
        m_pReply = m_manager.get(request);
        connect(m_pReply, &QNetworkReply::downloadProgress, this, [this](qint64 nReceived, qint64) {
            // Checked while the body arrives, so an oversized reply is stopped before it is read
            // whole.
            if (nReceived > kMaxVersionFileSize)
                Fail(kTooLarge);
        });
        connect(m_pReply, &QNetworkReply::redirected, this, [this](const QUrl& target) {
            if (!IsAllowedUpdateAddress(target))
                Fail("The version file was redirected to an address that is not allowed.");
        });
        connect(m_pReply, &QNetworkReply::finished, this, &CUpdateCheck::OnFinished);
    }

private:
    void OnFinished()
    {
        // The check has already answered through Fail from the progress or redirect handler.
        if (m_bDone)
            return;
        // A reply that is not the version file (an error page, a 404, anything without both keys) is a
        // failed check, never "the latest version": reading it as version 0 would tell the user he is up
        // to date when nothing was learnt.
        const int nStatus = m_pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_pReply->error() != QNetworkReply::NoError)
            return Fail(m_pReply->errorString().toStdString());
        if (nStatus != 200)
            return Fail("The server answered " + std::to_string(nStatus) + ".");
        const QByteArray body = m_pReply->readAll();
        if (body.size() > kMaxVersionFileSize)
            return Fail(kTooLarge);
        const std::string_view text(body.data(), size_t(body.size()));
        // The file fetched stays until the next check replaces it.
        if (const std::error_code error = WriteFileAtomically(m_localFile, text, 0600))
            return Fail("The version file cannot be written to " + m_localFile.string() + ": " + error.message() + ".");
        const std::optional<VersionNumbers> found = ParseVersionFile(text);
        if (!found)
            return Fail("The reply is not a version file.");
        const UINT nMessage = IsNewerVersion(*found) ? WM_NEW_VERSION_FOUND : WM_LATEST_VERSION;
        // WPARAM carries the found version in hundredths and LPARAM carries its build.
        Finish(nMessage, WPARAM(found->nVersion), LPARAM(found->nBuild), {});
    }

    void Fail(std::string strReason)
    {
        // m_bDone makes only the first failure or result count.
        if (!m_bDone)
            Finish(WM_VERSION_CHECK_FAILED, 0, 0, FailureMessage(std::move(strReason)));
    }

    // Posts the answer and ends the check.
    void Finish(UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload)
    {
        // Set first so that nothing triggered by the steps below can post a second answer.
        m_bDone = true;
        PostAnswer(nMessage, wParam, lParam, std::move(payload));
        // Disconnecting before abort keeps the finished signal that abort emits from reaching
        // OnFinished.
        disconnect(m_pReply, nullptr, this, nullptr);
        m_pReply->abort();
        // deleteLater is used because Finish runs inside this object's own signal handlers.
        deleteLater();
    }

    std::filesystem::path m_localFile;
    QNetworkAccessManager m_manager;
    QNetworkReply* m_pReply; // owned by the manager
    bool m_bDone = false;
};

} // namespace

VersionNumbers GetOwnVersion()
{
    // The product version text becomes hundredths, "1.37" giving 137, paired with the build
    // number.
    return {Hundredths(kProductVersion), kProductBuildNumber};
}

bool IsNewerVersion(const VersionNumbers& found)
{
    const VersionNumbers own = GetOwnVersion();
    return found.nVersion > own.nVersion || found.nBuild > own.nBuild;
}

std::optional<VersionNumbers> ParseVersionFile(std::string_view text)
{
    std::optional<int> version, build;
    bool bInSection = false;
    while (!text.empty()) {
        // Lines are split at '\n' and trimmed; the last line need not end in a newline.
        const size_t nEnd = text.find('\n');
        const std::string_view line = TrimView(text.substr(0, nEnd));
        text = nEnd == std::string_view::npos ? std::string_view() : text.substr(nEnd + 1);
        if (line.starts_with('[') && line.ends_with(']')) {
            // Each section header resets bInSection; only a section whose trimmed name matches the
            // literal, ignoring case, makes later keys count.
            bInSection = EqualNoCase(TrimView(line.substr(1, line.size() - 2)), "Gerneral");
            continue;
        }
        const size_t nEqual = line.find('=');
        // Lines without '=' and keys outside that section are ignored.
        if (!bInSection || nEqual == std::string_view::npos)
            continue;
        const std::string_view key = TrimView(line.substr(0, nEqual));
        // A value that is not a whole number leaves its key unset, so a later line with the same
        // key can still supply it.
        const std::string_view value = TrimView(line.substr(nEqual + 1));
        // The first of a name wins.
        if (EqualNoCase(key, "version") && !version)
            version = WholeNumber(value);
        else if (EqualNoCase(key, "build") && !build)
            build = WholeNumber(value);
    }
    // Both keys must have valid numbers; if either is missing, the reply counts as a failed check.
    if (!version || !build)
        return std::nullopt;
    return VersionNumbers{*version, *build};
}

void SetUpdateNotifyWindow(HWND hWnd)
{
    // Passing 0 stops answers from being posted.
    g_hNotifyWnd = hWnd;
}

HWND GetUpdateNotifyWindow()
{
    return g_hNotifyWnd;
}

bool IsAllowedUpdateAddress(const QUrl& url)
{
    if (url.scheme() == "https")
        return true;
    return url.scheme() == "http" && QHostAddress(url.host()).isLoopback();
}

bool StartUpdateCheck(const std::string& strBaseAddress)
{
    // This is the only false return: an empty base address starts nothing and posts nothing.
    if (strBaseAddress.empty())
        return false;
    const QUrl url(QString::fromStdString(strBaseAddress + "/version.ini"));
    if (!url.isValid() || !IsAllowedUpdateAddress(url)) {
        // Refused like a failed fetch, so that the user sees why nothing was checked.
        PostAnswer(WM_VERSION_CHECK_FAILED, 0, 0, FailureMessage("The update address must be an https address."));
        // Returns true because an answer was posted, just as for a started check.
        return true;
    }
    // The check is parented to the application object and deletes itself once it has answered, so
    // the pointer is not kept.
    new CUpdateCheck(url, std::filesystem::path(GetCurrentTempFilePathBase()) / "version.ini");
    return true;
}
