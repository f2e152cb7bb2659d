// SPDX-License-Identifier: GPL-3.0-or-later
// Column widths that follow the contents of a list: whenever the list is
// filled or its texts or captions change, every column the user has not sized
// himself becomes as wide as its widest text and its caption (never narrower
// than designed), so no number or caption is cut short. A column the user
// drags keeps his width, and that width is what the layout file keeps; the
// other columns are saved at their designed width.
#pragma once

#include <vector>

#include <QObject>

class QTableView;

namespace pentad {

class ColumnFit : public QObject {
    Q_OBJECT

public:
    // Follows `view` from now on, its current widths taken as the designed
    // ones. Installing twice returns the first.
    static ColumnFit* install(QTableView& view);
    // The fit installed on `view`, or nullptr.
    static ColumnFit* of(const QTableView& view);

    // Widths read from the layout file: one that differs from its column's
    // designed width is the user's and is applied, unless it is too narrow
    // for the column's caption (a width saved under another interface
    // language or font, whose designed widths differ); 0 or a missing entry
    // leaves the column to its contents. Fits the other columns.
    void applySaved(const std::vector<int>& widths);
    // What the layout file keeps: the user's width, else the designed one.
    std::vector<int> widthsToSave() const;

    // Sizes every column the user has not sized to its contents.
    void fit();

    bool userSized(int column) const;

private:
    explicit ColumnFit(QTableView& view);
    void sectionResized(int column, int oldSize, int newSize);
    // Width of the widest text of the column, its header included.
    int contentWidth(int column) const;
    // Width the column's caption needs.
    int captionWidth(int column) const;
    // Fits the columns whose texts changed.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles);

    QTableView& m_view;
    std::vector<int> m_designed;
    std::vector<bool> m_user;
    bool m_fitting = false;
};

}  // namespace pentad
