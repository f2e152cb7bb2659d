// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/spreadsheet_export.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTableView>

#include "app/workspace.h"
#include "shell/document_texts.h"
#include "shell/error.h"
#include "shell/messages.h"
#include "shell/spreadsheet.h"
#include "shell/view_state.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Rows read between two progress steps. With 2500 rows the bar steps at rows 1000 and 2000, and
// events are pumped at those points only; the last 500 rows add no step.
constexpr int kProgressStep = 1000;

// Visible columns in the order the header shows them.
std::vector<int> shownColumns(const QTableView& view) {
    // The header's visual positions are walked and each is mapped to its logical column. A column
    // the user dragged to the front therefore comes first, so the workbook keeps the on-screen
    // order.
    std::vector<int> columns;
    const QHeaderView* header = view.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // A column counts as shown only when it is not hidden and is wider than zero; a column
        // squeezed to zero width is left out like a hidden one.
        if (!view.isColumnHidden(logical) && view.columnWidth(logical) > 0) {
            columns.push_back(logical);
        }
    }
    return columns;
}

}  // namespace

SpreadsheetExport::SpreadsheetExport(Workspace& workspace, FileChooser chooseFile)
    : m_workspace(workspace), m_chooseFile(std::move(chooseFile)) {}

void SpreadsheetExport::exportView(const QTableView& view, const char* title) {
    const QAbstractItemModel* model = view.model();
    // A view without a model has nothing to export and returns without a message.
    if (model == nullptr) {
        return;
    }
    Shell& shell = m_workspace.shell();
    SheetTable table;
    // The table is filled inside the guard. When the body fails, the guard reports its error text
    // and exportTable is not reached, so no save dialog is offered for a half-built table.
    const bool ok = shell.guard(texts::kErrorSpreadsheetExport, [&] {
        OperationScope op(shell, texts::kStatusSpreadsheetExport);
        table.title = title;
        const std::vector<int> columns = shownColumns(view);
        for (int c : columns) {
            table.headers.push_back(
                toStdString(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
        }
        const int rows = model->rowCount();
        ProgressScope progress(shell, texts::kStatusSpreadsheetExport, rows);
        table.rows.reserve(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            std::vector<std::string>& cells = table.rows.emplace_back();
            cells.reserve(columns.size());
            for (int c : columns) {
                // The display text is taken, so every cell holds what the list shows rather than
                // the value underneath it.
                cells.push_back(toStdString(model->index(r, c).data(Qt::DisplayRole).toString()));
            }
            // Row index 999 is the 1000th row, so it triggers the first step of 1000 and lets the
            // window repaint.
            if ((r + 1) % kProgressStep == 0) {
                shell.stepProgress(kProgressStep);
                shell.processEvents();
            }
        }
    });
    if (ok) {
        exportTable(table);
    }
}

void SpreadsheetExport::exportTable(const SheetTable& shown) {
    // A copy, because the title is rewritten below and the caller's table stays untouched.
    SheetTable table = shown;
    // The page's caption names the sheet and the file in the language the
    // user reads.
    table.title = toStdString(uiText(table.title));
    // Hyphens instead of colons keep the time usable in a file name.
    const std::string stamp =
        toStdString(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")));
    const QString proposed =
        QDir(startFolder()).filePath(toQString(spreadsheetFileName(table.title, stamp)));
    QString path =
        m_chooseFile(uiText(texts::kWorkbookSaveTitle), uiText(texts::kWorkbookFilter), proposed);
    if (path.isEmpty()) {
        return;
    }
    // "report" becomes "report.xlsx" and "report.csv" becomes "report.csv.xlsx", while
    // "Report.XLSX" stays as it is.
    if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0) {
        path += QStringLiteral(".xlsx");
    }
    Shell& shell = m_workspace.shell();
    const bool written = shell.guard(texts::kErrorSpreadsheetExport, [&] {
        OperationScope op(shell, texts::kStatusSpreadsheetExport);
        writeWorkbook(table, toStdString(path));
    });
    // A failed write skips both remembering the folder and the question about opening the file.
    if (!written) {
        return;
    }
    // This runs only after a successful write and is guarded separately, so a config failure still
    // leads to the open question.
    shell.guard(texts::kErrorWriteConfig, [&] {
        m_workspace.frm().writeString(kMainFormSection, kFolderKey,
                                      toStdString(QFileInfo(path).absolutePath()));
    });
    if (shell.confirm(
            format(texts::kWorkbookOpenQuestion, toStdString(QDir::toNativeSeparators(path))))) {
        shell.openDocument(toStdString(path));
    }
}

QString SpreadsheetExport::startFolder() const {
    const QString last =
        toQString(m_workspace.frm().readString(kMainFormSection, kFolderKey, std::string()));
    // The remembered folder is used only while it still exists as a directory; otherwise the
    // documents folder is tried, then the home folder.
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace pentad
