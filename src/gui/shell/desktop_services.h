// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks of the desktop when it hands a file over: which
// program the desktop has registered for a kind of file, and opening a file
// or address with the desktop's program. The window tests put a recording
// stand-in in its place.
#pragma once

#include <QString>
#include <QUrl>

namespace pentad {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // The desktop entry ("xchm.desktop") registered for files of `mimeType`;
    // empty when the desktop names none.
    virtual QString handlerFor(const QString& mimeType) = 0;
    // Hands a file or address to the desktop's program for it; false when no
    // program could be started.
    virtual bool open(const QUrl& url) = 0;
};

// The desktop of the session: xdg-mime names the registered programs (none
// without it), Qt's desktop services open.
class SessionDesktopServices : public DesktopServices {
public:
    QString handlerFor(const QString& mimeType) override;
    bool open(const QUrl& url) override;
};

}  // namespace pentad
