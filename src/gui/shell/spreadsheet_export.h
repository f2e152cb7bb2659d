// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet exports of the lists (draws, statistics, combinations,
// stakes, ratings) and of the tables the analysis tabs build (card, layout):
// the user chooses where the workbook goes, offered a name made of the page's
// caption in the interface language and the time, in the folder the last
// export went to; once written, the workbook may be opened with the desktop's
// spreadsheet program.
#pragma once

#include <functional>

#include <QString>

class QTableView;

namespace pentad {

class Workspace;
struct SheetTable;

class SpreadsheetExport {
public:
    // Shows the save dialog titled `title` with the file type `filter`,
    // starting at `proposedPath`; returns the chosen path, empty when the
    // user cancelled.
    using FileChooser = std::function<QString(const QString& title, const QString& filter,
                                              const QString& proposedPath)>;

    SpreadsheetExport(Workspace& workspace, FileChooser chooseFile);

    // The list as it is shown: the visible columns in the order of its header,
    // the rows in their order. `title` is the caption of the page.
    void exportView(const QTableView& view, const char* title);
    // A table built for the export; its title is translated here.
    void exportTable(const SheetTable& table);

    // The key of the last export's folder in the main window's section of
    // "Pentad.frm".
    static constexpr const char* kFolderKey = "ExportFolder";

private:
    // The folder the save dialog starts in: the last export's, else the
    // user's documents folder.
    QString startFolder() const;

    Workspace& m_workspace;
    FileChooser m_chooseFile;
};

}  // namespace pentad
