// SPDX-License-Identifier: GPL-3.0-or-later
// Pages of the help file are shown under the address scheme "chm:", so that
// the links between them resolve to other pages of the same file.
#include "shell/help_browser.h"

#include <QUrl>

#include "shell/chm_file.h"
#include "shell/error.h"
#include "shell/help_file.h"
#include "shell/help_texts.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Only addresses with this scheme are served from the open help file; loadResource hands every
// other scheme to QTextBrowser.
constexpr const char* kScheme = "chm";

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(true);
}

HelpBrowser::~HelpBrowser() = default;

bool HelpBrowser::showTopic(const std::string& address) {
    // The previous file is dropped first, so after any failure no file is open and every "chm:"
    // resource comes back empty.
    m_file.reset();
    const std::optional<HelpAddress> topic = splitHelpAddress(address);
    if (!topic) {
        showNotice(uiText(format(texts::kHelpAddressInvalid, address)), toQString(address));
        return false;
    }
    try {
        // Opening the file may throw Error; its message becomes the reason in the notice.
        m_file = std::make_unique<ChmFile>(topic->file);
    } catch (const Error& e) {
        showNotice(displayText(e.what()), toQString(address));
        return false;
    }
    if (!m_file->contains(topic->page)) {
        showNotice(uiText(format(texts::kHelpTopicNotFound, topic->page, topic->file)),
                   toQString(address));
        return false;
    }
    // With the address "chm:<page>", setSource loads the page through loadResource, and relative
    // links on it resolve to the same scheme and so to the same file.
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setPath(toQString(topic->page));
    setSource(url, QTextDocument::HtmlResource);
    return true;
}

void HelpBrowser::showFile(const QString& path) {
    // Without the file, pages still holding "chm:" links get nothing back, and the file address is
    // loaded by QTextBrowser itself.
    m_file.reset();
    setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() != QLatin1String(kScheme)) {
        return QTextBrowser::loadResource(type, name);
    }
    // An empty QVariant is what QTextBrowser takes as a resource that cannot be found.
    if (!m_file) {
        return {};
    }
    const std::optional<std::string> bytes = m_file->read(toStdString(name.path()));
    if (!bytes) {
        return {};
    }
    // Pages are converted by helpPageToUtf8, style sheets are read as UTF-8 as they stand, and
    // pictures and every other kind go out as raw bytes.
    switch (type) {
        case QTextDocument::HtmlResource:
            return toQString(helpPageToUtf8(*bytes));
        case QTextDocument::StyleSheetResource:
            return QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
        default:
            return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
    }
}

void HelpBrowser::showNotice(const QString& reason, const QString& address) {
    // The history is cleared so that Back cannot lead to a page of the file that was dropped; each
    // part is escaped so that characters such as '<' in an address show as text.
    clearHistory();
    setHtml(QStringLiteral("<p><b>%1</b></p><p>%2</p><p><tt>%3</tt></p>")
                .arg(uiText(texts::kHelpNotShown).toHtmlEscaped(),
                     reason.toHtmlEscaped(), address.toHtmlEscaped()));
}

}  // namespace pentad
