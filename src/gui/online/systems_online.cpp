// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/systems_online.h"

#include <QItemSelectionModel>
#include <QTableView>

#include "app/workspace.h"
#include "online/catalogue_texts.h"
#include "online/catalogue_texts_gui.h"
#include "shell/command_set.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "systems/system_texts.h"
#include "systems/systems_model.h"
#include "systems/systems_pane.h"
#include "widgets/gui_texts.h"

namespace pentad {

SystemsOnline::SystemsOnline(Workspace& workspace, SystemsPane& pane, QWidget* dialogParent)
    : m_ws(workspace), m_pane(pane), m_parent(dialogParent) {}

// Online features count as active whenever the catalogue has a server address.
bool SystemsOnline::active() const { return m_ws.online().catalogue().hasAddress(); }

void SystemsOnline::createCommands(CommandSet& commands, std::function<bool()> shown) {
    commands.add({.name = "SystemsDownload",
                  .caption = texts::kCmdSystemsDownload,
                  .enabled =
                      [this, shown] {
                          // Enabled only while shown, with the model in online mode and at least
                          // one selected row with a positive Id; rows with Id 0 or less, such as
                          // the placeholder of an empty list, never count.
                          if (!shown() || !m_pane.model()->online()) {
                              return false;
                          }
                          for (int row : m_pane.selectedRows()) {
                              if (m_pane.model()->system(row).Id > 0) {
                                  return true;
                              }
                          }
                          return false;
                      },
                  .execute = [this] { download(); }});
}

void SystemsOnline::refresh() {
    CatalogueServices& cat = m_ws.online().catalogue();
    SystemsModel& model = *m_pane.model();
    const int row = m_pane.currentRow();
    // An Id is remembered only when the model is already in online mode; otherwise the value is
    // -1.
    const int remembered = row >= 0 && model.online() ? model.system(row).Id : -1;
    OperationScope op(m_ws.shell(), texts::kStatusSystemsList);
    std::optional<std::vector<tSystemInfo>> list = cat.LoadSystemList();
    // When the list fails to load, the model keeps its previous rows.
    if (!list) {
        return;
    }
    // Each system's downloaded state comes from systemDownloaded through the callback.
    model.showOnline(std::move(*list),
                     [&cat](const tSystemInfo& s) { return cat.systemDownloaded(s); });
    // Focuses the same system again by its Id; with nothing remembered, -1 is passed.
    m_pane.focusRow(remembered > 0 ? model.rowOfId(remembered) : -1);
}

void SystemsOnline::download() {
    CatalogueServices& cat = m_ws.online().catalogue();
    SystemsModel& model = *m_pane.model();
    // The busy state lasts for the whole loop, so it covers every download.
    BusyScope busy(m_ws.shell());
    const int focused = m_pane.currentRow();
    for (int row : m_pane.selectedRows()) {
        const tSystemInfo& system = model.system(row);
        // Rows with Id 0 or less, and downloads that fail, are skipped and stay selected.
        if (system.Id <= 0 || !cat.DownloadSystem(system)) {
            continue;
        }
        // Downloaded rows other than the focused one are deselected, so afterwards the selection
        // holds only the focused row and the rows that did not download.
        if (row != focused) {
            m_pane.view()->selectionModel()->select(
                model.index(row, 0),
                QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
    }
    // One notification covers all rows, sent after the loop.
    model.statesChanged();
}

void SystemsOnline::add(const SystemDialog::FileChooser& chooser) {
    CatalogueServices& cat = m_ws.online().catalogue();
    tSystemData data;
    // Id 0 marks a new system; the author and the owner mail come from the catalogue identity.
    data.Info.Id = 0;
    data.Info.Author = cat.userName();
    data.Info.OwnerMail = cat.userMail();
    SystemDialog dialog(m_ws.shell(), data, true, chooser, m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    data = dialog.data();
    // The Id and the owner mail are set again after the dialog, so the data it returns cannot
    // change them.
    data.Info.Id = 0;
    data.Info.OwnerMail = cat.userMail();
    const int id = cat.PutSystem(data, false);
    // A negative result means the upload failed; no row is added.
    if (id < 0) {
        return;
    }
    data.Info.Id = id;
    // Mine is set locally, so the new row counts as the user's own without a refresh.
    data.Info.Mine = true;
    SystemsModel& model = *m_pane.model();
    // the placeholder of an empty list gives way to the first real row
    if (model.rowCount() == 1 && model.system(0).Id <= 0) {
        model.removeRow(0);
    }
    m_pane.focusRow(model.append(data.Info));
}

void SystemsOnline::properties(const SystemDialog::FileChooser& chooser) {
    CatalogueServices& cat = m_ws.online().catalogue();
    SystemsModel& model = *m_pane.model();
    const int row = m_pane.currentRow();
    if (row < 0 || row >= model.rowCount() || model.system(row).Id <= 0) {
        return;
    }
    tSystemData data;
    data.Info = model.system(row);
    // The system's list is fetched from the server before the dialog; if that fails, the dialog is
    // not opened.
    std::optional<std::string> list = cat.FetchSystemList(data.Info);
    if (!list) {
        return;
    }
    data.CList = *list;
    // Only the user's own systems open for editing; others open read-only and are never sent back.
    const bool editable = cat.ownSystem(data.Info);
    SystemDialog dialog(m_ws.shell(), data, editable, chooser, m_parent);
    if (dialog.exec() != QDialog::Accepted || !editable) {
        return;
    }
    tSystemData edited = dialog.data();
    // The Id, the owner mail and Mine are copied back from the listed row, so the edit cannot
    // change them.
    edited.Info.Id = data.Info.Id;
    edited.Info.OwnerMail = data.Info.OwnerMail;
    edited.Info.Mine = data.Info.Mine;
    if (cat.PutSystem(edited, false) < 0) {
        return;
    }
    model.replaceRow(row, edited.Info);
}

void SystemsOnline::remove() {
    CatalogueServices& cat = m_ws.online().catalogue();
    SystemsModel& model = *m_pane.model();
    const int row = m_pane.currentRow();
    if (row < 0 || row >= model.rowCount() || model.system(row).Id <= 0) {
        return;
    }
    const tSystemInfo system = model.system(row);
    if (!cat.ownSystem(system)) {
        m_ws.shell().error(texts::kOnlyOwnSystems);
        return;
    }
    if (!m_ws.shell().confirmNo(format(texts::kConfirmDeleteSystem, system.Title))) {
        return;
    }
    tSystemData data;
    data.Info = system;
    // The true argument asks for deletion; only a result of 0 counts as success, and only then are
    // the local file and the row removed.
    if (cat.PutSystem(data, true) != 0) {
        return;
    }
    deleteFile(SystemFileName(m_ws.folder(), system));
    model.removeRow(row);
    // Focus is reset with -1 once the row is gone.
    m_pane.focusRow(-1);
}

}  // namespace pentad
