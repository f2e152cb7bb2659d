// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/desktop_services.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace pentad {
namespace {

// xdg-mime answers at once; a hung query must not hold the window for long.
constexpr int kQueryMs = 5000;

}  // namespace

QString SessionDesktopServices::handlerFor(const QString& mimeType) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty()) {
        return {};
    }
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(kQueryMs)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

bool SessionDesktopServices::open(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace pentad
