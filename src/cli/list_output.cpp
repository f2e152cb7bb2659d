// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_output.h"

#include <cstdio>

#include "cli_texts.h"
#include "json_writer.h"
#include "shell/language_module.h"
#include "shell/messages.h"

namespace pentad::cli {
namespace {

void appendHex(std::string& out, const char* prefix, unsigned value) {
    char code[8];
    std::snprintf(code, sizeof code, "%s%02x", prefix, value);
    out += code;
}

// Each cell is escaped with tsvField, so a tab or line feed inside a cell cannot split the line or
// the column.
void appendLine(std::string& out, const std::vector<std::string>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            out += '\t';
        }
        out += tsvField(cells[i]);
    }
    out += '\n';
}

// The cells of the columns that tab-separated lines and workbooks show.
std::vector<std::string> textCells(const ListTable& list, const std::vector<std::string>& cells) {
    std::vector<std::string> out;
    out.reserve(cells.size());
    for (size_t c = 0; c < cells.size(); ++c) {
        // Cells beyond the declared columns are kept; only cells of JsonOnly columns are dropped.
        if (c >= list.columns.size() || list.columns[c].use != ColumnUse::JsonOnly) {
            out.push_back(cells[c]);
        }
    }
    return out;
}

bool isSeparator(const ListTable& list, size_t row) {
    // The separator vector may be shorter than rows; a row with no entry counts as an ordinary
    // row.
    return row < list.separator.size() && list.separator[row];
}

// A row as an object of its cells; a separator row as {"separator": true}
// with the cells it has (the line number of a scenario's separator).
void writeRow(JsonWriter& json, const ListTable& list, const std::vector<std::string>& cells,
              bool separator = false) {
    // A static empty string gives a stable reference for rows that have fewer cells than columns.
    static const std::string kEmpty;
    json.beginObject();
    if (separator) {
        json.key("separator");
        json.boolean(true);
    }
    for (size_t c = 0; c < list.columns.size(); ++c) {
        const ListColumn& column = list.columns[c];
        const std::string& cell = c < cells.size() ? cells[c] : kEmpty;
        // Separator rows leave out empty cells, and TextOnly columns never appear in JSON.
        if ((separator && cell.empty()) || column.use == ColumnUse::TextOnly) {
            continue;
        }
        json.key(column.key);
        // Number columns go through numberText (empty or "-" gives null); an empty Money cell is
        // null, and a non-empty one is written as a string.
        if (column.kind == CellKind::Number) {
            json.numberText(cell);
        } else if (column.kind == CellKind::Money && cell.empty()) {
            json.null();
        } else {
            json.string(cell);
        }
    }
    json.endObject();
}

void writeList(JsonWriter& json, const ListTable& list, const ListOptions& o) {
    // A list with its own json callback writes itself, and rows and columns are ignored.
    if (list.json) {
        list.json(json);
        return;
    }
    if (list.record) {
        // A record list writes its first row as one object; with no rows every field is empty.
        writeRow(json, list, list.rows.empty() ? std::vector<std::string>() : list.rows.front());
        return;
    }
    json.beginArray();
    for (size_t r = 0; r < list.rows.size(); ++r) {
        if (!isSeparator(list, r)) {
            writeRow(json, list, list.rows[r]);
        } else if (o.separators) {
            writeRow(json, list, list.rows[r], true);
        }
    }
    json.endArray();
}

void appendTsv(std::string& out, const ListTable& list, const ListOptions& o) {
    if (!o.noHeader) {
        std::vector<std::string> captions;
        captions.reserve(list.columns.size());
        for (const ListColumn& column : list.columns) {
            if (column.use != ColumnUse::JsonOnly) {
                captions.push_back(translated(column.caption));
            }
        }
        appendLine(out, captions);
    }
    for (size_t r = 0; r < list.rows.size(); ++r) {
        // Same rule as JSON: separator rows are printed only with --separators, and their cells go
        // through textCells like any other row.
        if (!isSeparator(list, r) || o.separators) {
            appendLine(out, textCells(list, list.rows[r]));
        }
    }
}

// The workbook always leaves out separator rows, whatever --separators says, and uses the same
// column filter as TSV.
int writeXlsx(CliContext& ctx, const ListTable& list, const std::string& path) {
    SheetTable sheet{translated(list.title), {}, {}};
    for (const ListColumn& column : list.columns) {
        if (column.use != ColumnUse::JsonOnly) {
            sheet.headers.push_back(translated(column.caption));
        }
    }
    for (size_t r = 0; r < list.rows.size(); ++r) {
        if (!isSeparator(list, r)) {
            sheet.rows.push_back(textCells(list, list.rows[r]));
        }
    }
    OperationScope op(ctx.shell, texts::kStatusSpreadsheetExport);
    // The guard reports whether writeWorkbook completed; that becomes status 0 or 1.
    return ctx.shell.guard(texts::kErrorSpreadsheetExport, [&] { writeWorkbook(sheet, path); }) ? 0
                                                                                                : 1;
}

}  // namespace

void ListTable::addColumn(std::string key, std::string caption, CellKind kind, ColumnUse use) {
    columns.push_back(ListColumn{std::move(key), std::move(caption), kind, use});
}

std::vector<std::string>& ListTable::addRow() {
    // Padding keeps separator the same length as rows, so the flag pushed next belongs to the new
    // row.
    separator.resize(rows.size(), false);
    separator.push_back(false);
    return rows.emplace_back();
}

void ListTable::addSeparatorRow() {
    // A separator row gets one empty cell per column before being flagged.
    addRow().resize(columns.size());
    separator.back() = true;
}

namespace {

// Control characters as escapes; with `keepLayout`, tabs and line feeds
// (and backslashes) stay as they are.
std::string escapeControls(std::string_view text, bool keepLayout) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // In layout mode, tab, line feed and backslash pass through unchanged; carriage return is
        // still escaped.
        if (keepLayout && (c == '\t' || c == '\n' || c == '\\')) {
            out += static_cast<char>(c);
            continue;
        }
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                // For example ESC (0x1B) becomes \x1b.
                if (c < 0x20 || c == 0x7F) {
                    appendHex(out, "\\x", c);
                } else if (c == 0xC2 && i + 1 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                           static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
                    // U+0080..U+009F: control characters a terminal may obey.
                    appendHex(out, "\\u00", static_cast<unsigned char>(text[++i]));
                } else {
                    // Every other byte, including the bytes of multi-byte UTF-8, is copied
                    // unchanged.
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

}  // namespace

std::string tsvField(std::string_view text) { return escapeControls(text, false); }

std::string terminalText(std::string_view text) { return escapeControls(text, true); }

// --json and --no-header are always added; --separators and --xlsx only when their bit is set in
// features.
void addListOptions(CLI::App* command, ListOptions& o, unsigned features) {
    command->add_flag("--json", o.json, tr(clitext::kHelpJson));
    command->add_flag("--no-header", o.noHeader, tr(clitext::kHelpNoHeader));
    if ((features & kListSeparators) != 0) {
        command->add_flag("--separators", o.separators, tr(clitext::kHelpSeparators));
    }
    if ((features & kListXlsx) != 0) {
        command->add_option("--xlsx", o.xlsx, tr(clitext::kHelpXlsx));
    }
}

std::shared_ptr<ListOptions> addListOptions(CLI::App* command, unsigned features) {
    auto o = std::make_shared<ListOptions>();
    addListOptions(command, *o, features);
    return o;
}

int emitLists(CliContext& ctx, const std::vector<ListTable>& lists, const ListOptions& o) {
    // --json and --xlsx together are a usage error.
    if (o.json && !o.xlsx.empty()) {
        throw UsageError(trFormat(clitext::kExcludes, "--json", "--xlsx"));
    }
    // A workbook is written only for a single list; with several lists --xlsx is not used and
    // output falls through to TSV.
    if (!o.xlsx.empty() && lists.size() == 1) {
        return writeXlsx(ctx, lists.front(), o.xlsx);
    }
    std::string out;
    if (o.json) {
        JsonWriter json;
        // JSON output is one object with one member per list, keyed by the list's name.
        json.beginObject();
        for (const ListTable& list : lists) {
            json.key(list.name);
            writeList(json, list, o);
        }
        json.endObject();
        out = json.text();
    } else {
        for (const ListTable& list : lists) {
            appendTsv(out, list, o);
        }
    }
    CliContext::print(out);
    return 0;
}

// Wraps the single list in a vector, so the same checks and formats apply as for several lists.
int emitList(CliContext& ctx, const ListTable& list, const ListOptions& o) {
    return emitLists(ctx, {list}, o);
}

}  // namespace pentad::cli
