// SPDX-License-Identifier: GPL-3.0-or-later
// The lists and tables that pentad-cli prints, written one way for every
// command: tab-separated lines under a header line of column captions (in
// the language of the run), or with --json one JSON document whose members
// are named in English and keep their names in every language, or with
// --xlsx FILE the same cells as a spreadsheet workbook.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli_context.h"
#include "shell/spreadsheet.h"

namespace pentad::cli {

class JsonWriter;

// How a column's cells are written in JSON. Number: the text as a number
// ("+2" and "7.5%" without their signs; "-" or an empty cell is null).
// Money: a decimal string ("-1.00"), never a binary floating number.
enum class CellKind { Text, Number, Money };

// Where a column is written: a figure shown to people as one text ("12.34 ±
// 0.33") is written to JSON as separate numbers in columns of their own.
enum class ColumnUse { Everywhere, TextOnly, JsonOnly };

struct ListColumn {
    std::string key;      // the JSON member name
    std::string caption;  // the header caption as the program's own text (translated on output)
    CellKind kind = CellKind::Text;
    ColumnUse use = ColumnUse::Everywhere;
};

// One list of a command's output. A record is a list of one row that JSON
// writes as an object instead of an array of objects.
struct ListTable {
    ListTable() = default;
    ListTable(std::string listName, std::string sheetTitle)
        : name(std::move(listName)), title(std::move(sheetTitle)) {}

    std::string name;   // the JSON member that holds it ("draws")
    std::string title;  // the worksheet name with --xlsx
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;
    // Rows that only separate groups of rows (the ledger's marks between
    // runs): left out unless --separators is given.
    std::vector<bool> separator;
    bool record = false;
    // Writes this list's JSON value instead of the rows, for lists whose
    // shape is not one row of named cells per line.
    std::function<void(JsonWriter&)> json;

    void addColumn(std::string key, std::string caption, CellKind kind = CellKind::Text,
                   ColumnUse use = ColumnUse::Everywhere);
    std::vector<std::string>& addRow();
    void addSeparatorRow();
};

struct ListOptions {
    bool json = false;
    bool noHeader = false;
    bool separators = false;
    std::string xlsx;

    // Options of a command whose only list form is its JSON document.
    static ListOptions jsonDocument() {
        ListOptions o;
        o.json = true;
        return o;
    }
};

// The output options of a list command: --json and --no-header always,
// --xlsx FILE and --separators where asked for.
enum ListFeature : unsigned { kListPlain = 0, kListXlsx = 1, kListSeparators = 2 };
std::shared_ptr<ListOptions> addListOptions(CLI::App* command, unsigned features = kListPlain);
// The same options bound to `target`, which outlives the parse.
void addListOptions(CLI::App* command, ListOptions& target, unsigned features = kListPlain);

// Prints the lists: each under its header line, or as one JSON document, or
// (a single list with --xlsx) into the workbook. Returns the exit code: 1
// when the workbook could not be written (the message was shown and no file
// was left behind).
int emitLists(CliContext& ctx, const std::vector<ListTable>& lists, const ListOptions& options);
int emitList(CliContext& ctx, const ListTable& list, const ListOptions& options);

// A cell as a tab-separated field: "\t", "\r", "\n" and "\\" written as
// those two-character escapes, and every other control character as "\xHH"
// (U+0080..U+009F as "\u00HH"), so a field never breaks its line or reaches
// the terminal raw.
std::string tsvField(std::string_view text);

// Free text for the terminal (messages, a scenario's lines, texts of a
// catalogue reply): tabs and line feeds kept, every other control character
// escaped as tsvField escapes it.
std::string terminalText(std::string_view text);

}  // namespace pentad::cli
