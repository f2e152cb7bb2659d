// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of the systems list, read from the folder "Systems" on request.
#include "systems/systems_model.h"

#include <filesystem>

#include "shell/error.h"
#include "systems/system_texts.h"
#include "widgets/date_convert.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Holds the rows of the systems pane: either the local systems that reload() reads from the
// workspace folder, or a list handed to showOnline() together with a test for which entries are
// already downloaded. m_known maps a system's file name to the record last saved through the
// dialog, and reload() lays those records over what the folder yields while keeping the folder's
// combination count. Rows are looked up by catalogue Id or by file name, and changed through
// append, replaceRow, removeRow and clear with the matching Qt model notifications.
QString dateText(DateTime value) {
    if (value <= 0) {
        return {};
    }
    return toQDateTime(value).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

}  // namespace

std::string systemFileName(const tSystemInfo& info) {
    // The name comes from an empty folder and keeps only the file-name part; it keys m_known and
    // the pane's selection.
    return std::filesystem::path(SystemFileName(std::string(), info)).filename().string();
}

SystemsModel::SystemsModel(std::string folder, QObject* parent)
    : QAbstractTableModel(parent), m_folder(std::move(folder)) {}

int SystemsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no child rows under any index.
    return parent.isValid() ? 0 : static_cast<int>(m_systems.size());
}

int SystemsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant SystemsModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    // Invalid indexes and rows past the end yield an empty value.
    if (!index.isValid() || row >= rowCount()) {
        return {};
    }
    const tSystemInfo& s = system(row);
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        // Columns 1 to 3 are centred; every other column is left-aligned.
        const bool number = column >= 1 && column <= 3;
        return QVariant((number ? Qt::AlignCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    // Display and tooltip show the same text.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (column) {
        case 0:
            return toQString(s.Title);
        case 1:
            // Two digits with a leading zero, so 7 shows as "07"; online rows with an Id of 0 or
            // less leave the numeric columns blank.
            return online() && s.Id <= 0 ? QVariant() : toQString(format("%.2d", s.Nums));
        case 2:
            return online() && s.Id <= 0 ? QVariant() : QVariant(int{s.Olap});
        case 3:
            return online() && s.Id <= 0 ? QVariant() : QVariant(s.CSize);
        case 4:
            return toQString(s.Author);
        case 5:
            return toQString(s.Descr);
        case 6:
            return dateText(s.Created);
        case DownloadsColumn:
            // Zero downloads is a count like any other.
            return online() && s.Id <= 0 ? QVariant() : QVariant(s.Downloads);
        case 8:
            return dateText(s.LastDownload);
        case 9:
            return toQString(s.URL);
        case StatusColumn:
            // Local rows always show the loaded label; online rows show it only when m_downloaded
            // accepts them.
            if (online() && !m_downloaded(s)) {
                return QString();
            }
            return uiText(texts::kSystemLoaded);
        default:
            return {};
    }
}

QVariant SystemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumnCount) {
        return {};
    }
    // The column's title is looked up by its section index in kSystemColumns.
    return uiText(texts::kSystemColumns[section]);
}

void SystemsModel::reload() {
    std::vector<tSystemInfo> systems = listLocalSystems(m_folder);
    for (tSystemInfo& s : systems) {
        // The lookup goes by the file name the folder's record maps to.
        auto known = m_known.find(systemFileName(s));
        if (known != m_known.end()) {
            // The file tells the size; the rest is what the dialog saved.
            const int32_t size = s.CSize;
            s = known->second;
            s.CSize = size;
        }
    }
    // The folder is read before the reset begins, so the view keeps the old rows until the new
    // ones are ready.
    beginResetModel();
    m_systems = std::move(systems);
    // Local rows need no download test.
    m_downloaded = nullptr;
    endResetModel();
}

void SystemsModel::showOnline(std::vector<tSystemInfo> systems,
                              std::function<bool(const tSystemInfo&)> downloaded) {
    beginResetModel();
    m_systems = std::move(systems);
    m_downloaded = std::move(downloaded);
    endResetModel();
}

void SystemsModel::statesChanged() {
    // With no rows there is no last index to report.
    if (!m_systems.empty()) {
        emit dataChanged(index(0, StatusColumn), index(rowCount() - 1, StatusColumn));
    }
}

int SystemsModel::rowOfId(int id) const {
    // The first row with that Id, or -1 when none has it.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        if (m_systems[i].Id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SystemsModel::append(const tSystemInfo& info) {
    const int row = rowCount();
    // The new row goes at the end, and its index is returned.
    beginInsertRows(QModelIndex(), row, row);
    m_systems.push_back(info);
    endInsertRows();
    return row;
}

void SystemsModel::replaceRow(int row, const tSystemInfo& info) {
    // The caller passes a row between 0 and rowCount() - 1; every column of that row is reported
    // as changed.
    m_systems[static_cast<size_t>(row)] = info;
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

void SystemsModel::removeRow(int row) {
    // The caller passes a row between 0 and rowCount() - 1.
    beginRemoveRows(QModelIndex(), row, row);
    m_systems.erase(m_systems.begin() + row);
    endRemoveRows();
}

void SystemsModel::clear() {
    beginResetModel();
    // The download test is dropped along with the rows.
    m_systems.clear();
    m_downloaded = nullptr;
    endResetModel();
}

std::string SystemsModel::filePath(int row) const {
    // The full path within the model's folder.
    return SystemFileName(m_folder, system(row));
}

int SystemsModel::rowOfFile(const std::string& fileName) const {
    // The first row whose file name matches, or -1 when none does.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        if (systemFileName(m_systems[i]) == fileName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SystemsModel::remember(const tSystemInfo& info) {
    // A later record for the same file name replaces the earlier one.
    m_known[systemFileName(info)] = info;
}

void SystemsModel::forget(const tSystemInfo& info) {
    // Forgetting a name that is not kept changes nothing.
    m_known.erase(systemFileName(info));
}

}  // namespace pentad
