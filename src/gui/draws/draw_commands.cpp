// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu "Архив тиражей" and the draw list's view option:
// add, edit, delete, import, export, draw information (with the values of
// the graph methods), and the colouring of the list. Each one works through the workspace; the
// window redraws what the workspace reports as changed once the command is over.
#include <QAction>
#include <QDialog>

#include "draws/draw_dialog.h"
#include "draws/draw_info_dialog.h"
#include "draws/draws_pane.h"
#include "draws/info_rows.h"
#include "shell/command_set.h"
#include "shell/template_main.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// The default extension for both the import (open) and the export (save) file dialogs.
constexpr const char* kCsvSuffix = "csv";

}  // namespace

void TTemplateMain::createDrawCommands() {
    // Edit and Info share this test: they are enabled only while the pane's current row is a valid
    // archive row.
    auto rowFocused = [this] { return m_workspace.archive().validRow(m_drawsPane->currentRow()); };
    m_commands->add(
        {.name = "DrawsAdd", .caption = texts::kCmdDrawsAdd, .execute = [this] { drawsAdd(); }});
    m_commands->add({.name = "DrawsEdit",
                     .caption = texts::kCmdDrawsEdit,
                     .enabled = rowFocused,
                     .execute = [this] { drawsEdit(); }});
    // Delete works on the pane's selection, not on the current row. It is therefore enabled by a
    // non-empty selection alone.
    m_commands->add({.name = "DrawsDel",
                     .caption = texts::kCmdDrawsDel,
                     .enabled = [this] { return !m_drawsPane->selectedRows().empty(); },
                     .execute = [this] { drawsDelete(); }});
    m_commands->add({.name = "DrawsImport", .caption = texts::kCmdDrawsImport, .execute = [this] {
                         drawsImport();
                     }});
    // Export needs at least one draw in the archive.
    m_commands->add({.name = "DrawsExport",
                     .caption = texts::kCmdDrawsExport,
                     .enabled = [this] { return !m_workspace.archive().empty(); },
                     .execute = [this] { drawsExport(); }});
    m_commands->add({.name = "DrawsInfo",
                     .caption = texts::kCmdDrawsInfo,
                     .enabled = rowFocused,
                     .execute = [this] { drawsInfo(); }});
    // This game switches the sorted view only through "Pentad.frm": the
    // command shows the setting and is never enabled.
    m_commands->add({.name = "DrawsSorted",
                     .caption = texts::kCmdDrawsSorted,
                     .enabled = [] { return false; },
                     .checked = [this] { return m_workspace.form().SortedDraws; }});
    // The check mark reads form.ColorDraws, which viewColorDraws toggles.
    m_commands->add({.name = "ViewColorDraws",
                     .caption = texts::kCmdViewColorDraws,
                     .execute = [this] { viewColorDraws(); },
                     .checked = [this] { return m_workspace.form().ColorDraws; }});
}

void TTemplateMain::drawsAdd() {
    // The new draw starts from the workspace's template, with the date fields shown. The archive
    // changes only when the dialog is accepted.
    DrawDialog dialog(shell(), m_workspace.newDrawTemplate(), true, this);
    if (dialog.exec() == QDialog::Accepted) {
        m_workspace.addDraw(dialog.draw());
    }
}

void TTemplateMain::drawsEdit() {
    const int row = m_drawsPane->currentRow();
    // The row is checked again here, so an invalid current row never reaches atRow.
    if (!m_workspace.archive().validRow(row)) {
        return;
    }
    DrawDialog dialog(shell(), m_workspace.archive().atRow(row), true, this);
    if (dialog.exec() == QDialog::Accepted) {
        // The edit targets the row read before the dialog opened.
        m_workspace.editDraw(row, dialog.draw());
    }
}

void TTemplateMain::drawsDelete() {
    // Every selected row is passed in one call.
    m_workspace.deleteDrawRows(m_drawsPane->selectedRows());
}

void TTemplateMain::drawsImport() {
    QString path =
        chooseOpenFile(uiText(texts::kImportDrawsTitle),
                       uiText(texts::kCsvDialogFilter), QString::fromUtf8(kCsvSuffix));
    // An empty path leaves the archive as it is.
    if (!path.isEmpty()) {
        m_workspace.importDraws(toStdString(path));
    }
}

void TTemplateMain::drawsExport() {
    QString path =
        chooseSaveFile(uiText(texts::kExportDrawsTitle),
                       uiText(texts::kCsvDialogFilter), QString::fromUtf8(kCsvSuffix));
    // An empty path writes nothing.
    if (!path.isEmpty()) {
        m_workspace.exportDraws(toStdString(path));
    }
}

void TTemplateMain::drawsInfo() {
    const int row = m_drawsPane->currentRow();
    if (!m_workspace.archive().validRow(row)) {
        return;
    }
    // The workspace builds the draw information first. The braces below then limit the BusyScope
    // to appending the graph values, so the busy state ends before the modal dialog opens.
    DrawInfo info = m_workspace.drawInfo(row);
    {
        BusyScope busy(shell());
        const DrawArchive& archive = m_workspace.archive();
        // The graph values use the row's digits, its index in the archive and the SortedDraws
        // setting.
        appendGraphValues(m_workspace.stats(), archive.atRow(row).Digits, archive.indexOfRow(row),
                          m_workspace.form().SortedDraws, info);
    }
    // The channel size decides the background colour of each digit-grid row.
    DrawInfoDialog dialog(info, m_workspace.config().ChannelSize, this);
    dialog.exec();
}

void TTemplateMain::viewColorDraws() {
    // The option is toggled, and the new value is handed to the workspace under the setting name
    // "ColorDraws".
    BusyScope busy(shell());
    MainFormSettings& form = m_workspace.form();
    form.ColorDraws = !form.ColorDraws;
    m_workspace.setViewOption("ColorDraws", form.ColorDraws);
}

}  // namespace pentad
