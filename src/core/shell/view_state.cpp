// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/view_state.h"

#include <algorithm>

#include "shell/error.h"
#include "shell/text_utils.h"

namespace pentad {
namespace {

// Casts IniFile::readInt's result to int for the int fields.
int readInt(const IniFile& f, const std::string& s, const char* key, int def) {
    return static_cast<int>(f.readInt(s, key, def));
}

// Needs exactly four comma-separated parts, each trimmed and parsed as an int; for example, "10,
// 20,30 ,40" gives {10,20,30,40}. `out` is assigned only after all four parse, so any failure
// leaves it unchanged.
bool parseQuad(const std::string& text, std::array<int, 4>& out) {
    std::vector<std::string> parts = splitAny(text, ",");
    if (parts.size() != 4) {
        return false;
    }
    std::array<int, 4> v{};
    for (size_t i = 0; i < 4; ++i) {
        if (!parseInt32(trim(parts[i]), v[i])) {
            return false;
        }
    }
    out = v;
    return true;
}

// The inverse of parseQuad, written with no spaces, e.g. "0,0,800,600".
std::string quadText(const std::array<int, 4>& v) {
    return format("%d,%d,%d,%d", v[0], v[1], v[2], v[3]);
}

}  // namespace

// The table is rebuilt on every call and keys are compared exactly, case included. The returned
// pointer points into this object. The 23 keys are the same ones that load reads with readBool;
// LanguageSet is not among them.
bool* MainFormSettings::boolField(std::string_view key) {
    const std::pair<const char*, bool*> fields[] = {
        {"WeekChartType", &WeekChartType},
        {"AutoUpdates", &AutoUpdates},
        {"ScriptLogEnabled", &ScriptLogEnabled},
        {"StakesLogEnabled", &StakesLogEnabled},
        {"StakesScrollEnabled", &StakesScrollEnabled},
        {"StakesCheckOnLine", &StakesCheckOnLine},
        {"ColorDraws", &ColorDraws},
        {"ColorCombs", &ColorCombs},
        {"ColorCard", &ColorCard},
        {"ColorCardSequences", &ColorCardSequences},
        {"LayoutGradient", &LayoutGradient},
        {"SortedDraws", &SortedDraws},
        {"PrefetchsEnabled", &PrefetchsEnabled},
        {"PrefetchsInit", &PrefetchsInit},
        {"ShowTotalLine", &ShowTotalLine},
        {"ScriptLibraryOn", &ScriptLibraryOn},
        {"TabGraphs", &TabGraphs},
        {"TabCard", &TabCard},
        {"TabLayout", &TabLayout},
        {"TabWeek", &TabWeek},
        {"TabTables", &TabTables},
        {"FirstRun", &FirstRun},
        {"RatingsBaseline", &RatingsBaseline},
    };
    for (const auto& [name, field] : fields) {
        if (key == name) {
            return field;
        }
    }
    return nullptr;
}

// All int keys of load except the five LayoutCompareLen entries, which have no single field. A
// value written through this pointer skips load's clamp of ScenarioJobs, and a write to Language
// does not set LanguageSet.
int* MainFormSettings::intField(std::string_view key) {
    const std::pair<const char*, int*> fields[] = {
        {"LeftPanelWidth", &LeftPanelWidth},
        {"DrawsExclude", &DrawsExclude},
        {"DrawsStatLen", &DrawsStatLen},
        {"DrawsStatHeight", &DrawsStatHeight},
        {"DrawsGraphLen", &DrawsGraphLen},
        {"FiltersHeight", &FiltersHeight},
        {"LayoutLen", &LayoutLen},
        {"WeekLen", &WeekLen},
        {"WeekHeight", &WeekHeight},
        {"WeekChartMode", &WeekChartMode},
        {"DownloadDrawsOnStart", &DownloadDrawsOnStart},
        {"ScenarioJobs", &ScenarioJobs},
        {"RatingsEffMode", &RatingsEffMode},
        {"LayoutCompareHeight", &LayoutCompareHeight},
        {"ScriptLibraryHeight", &ScriptLibraryHeight},
        {"ScriptLibraryFilter", &ScriptLibraryFilter},
        {"Language", &Language},
    };
    for (const auto& [name, field] : fields) {
        if (key == name) {
            return field;
        }
    }
    return nullptr;
}

// Each default given here repeats a member initialiser in the header. If a default changes, both
// places must change, or a missing key will give a value different from a freshly built object.
void MainFormSettings::load(const IniFile& f, const std::string& s) {
    LeftPanelWidth = readInt(f, s, "LeftPanelWidth", 335);
    DrawsExclude = readInt(f, s, "DrawsExclude", 0);
    DrawsStatLen = readInt(f, s, "DrawsStatLen", 1000);
    DrawsStatHeight = readInt(f, s, "DrawsStatHeight", kDesignedStatHeight);
    DrawsGraphLen = readInt(f, s, "DrawsGraphLen", 100);
    FiltersHeight = readInt(f, s, "FiltersHeight", kDesignedFiltersHeight);
    LayoutLen = readInt(f, s, "LayoutLen", 100);
    // Keys are named LayoutCompareLen1..LayoutCompareLen5 and map to array slots 0..4.
    const std::array<int, 5> compareDefaults = {50, 100, 200, 300, 400};
    for (int i = 0; i < 5; ++i) {
        LayoutCompareLen[static_cast<size_t>(i)] =
            readInt(f, s, format("LayoutCompareLen%d", i + 1).c_str(),
                    compareDefaults[static_cast<size_t>(i)]);
    }
    WeekLen = readInt(f, s, "WeekLen", 1000);
    WeekHeight = readInt(f, s, "WeekHeight", kDesignedWeekHeight);
    WeekChartMode = readInt(f, s, "WeekChartMode", 0);
    WeekChartType = f.readBool(s, "WeekChartType", false);
    AutoUpdates = f.readBool(s, "AutoUpdates", true);
    DownloadDrawsOnStart = readInt(f, s, "DownloadDrawsOnStart", 0);
    ScriptLogEnabled = f.readBool(s, "ScriptLogEnabled", false);
    StakesLogEnabled = f.readBool(s, "StakesLogEnabled", false);
    StakesScrollEnabled = f.readBool(s, "StakesScrollEnabled", true);
    StakesCheckOnLine = f.readBool(s, "StakesCheckOnLine", true);
    // Stored values are limited to 0..64, so -3 becomes 0 (one thread per core) and 100 becomes
    // 64.
    ScenarioJobs = std::clamp(readInt(f, s, "ScenarioJobs", 0), 0, 64);
    ColorDraws = f.readBool(s, "ColorDraws", true);
    ColorCombs = f.readBool(s, "ColorCombs", true);
    ColorCard = f.readBool(s, "ColorCard", true);
    ColorCardSequences = f.readBool(s, "ColorCardSequences", true);
    LayoutGradient = f.readBool(s, "LayoutGradient", true);
    SortedDraws = f.readBool(s, "SortedDraws", false);
    PrefetchsEnabled = f.readBool(s, "PrefetchsEnabled", false);
    PrefetchsInit = f.readBool(s, "PrefetchsInit", false);
    ShowTotalLine = f.readBool(s, "ShowTotalLine", true);
    RatingsEffMode = readInt(f, s, "RatingsEffMode", 1);
    RatingsBaseline = f.readBool(s, "RatingsBaseline", false);
    LayoutCompareHeight = readInt(f, s, "LayoutCompareHeight", kDesignedCompareHeight);
    ScriptLibraryOn = f.readBool(s, "ScriptLibraryOn", true);
    ScriptLibraryHeight = readInt(f, s, "ScriptLibraryHeight", kDesignedLibraryHeight);
    ScriptLibraryFilter = readInt(f, s, "ScriptLibraryFilter", 2);
    TabGraphs = f.readBool(s, "TabGraphs", true);
    TabCard = f.readBool(s, "TabCard", true);
    TabLayout = f.readBool(s, "TabLayout", true);
    TabWeek = f.readBool(s, "TabWeek", true);
    TabTables = f.readBool(s, "TabTables", true);
    Language = readInt(f, s, "Language", 1033);
    // Only the key's presence is recorded: a stored value equal to the default still counts as the
    // user's choice.
    LanguageSet = f.hasKey(s, "Language");
    FirstRun = f.readBool(s, "FirstRun", false);
}

// The Batch object lives until the function returns and groups all these writes into one. Boolean
// options and the other integer keys are not written here.
void MainFormSettings::saveLayout(IniFile& f, const std::string& s) const {
    IniFile::Batch batch(f);
    f.writeInt(s, "LeftPanelWidth", LeftPanelWidth);
    f.writeInt(s, "DrawsExclude", DrawsExclude);
    f.writeInt(s, "DrawsStatLen", DrawsStatLen);
    f.writeInt(s, "DrawsStatHeight", DrawsStatHeight);
    f.writeInt(s, "DrawsGraphLen", DrawsGraphLen);
    f.writeInt(s, "FiltersHeight", FiltersHeight);
    f.writeInt(s, "LayoutLen", LayoutLen);
    for (int i = 0; i < 5; ++i) {
        f.writeInt(s, format("LayoutCompareLen%d", i + 1), LayoutCompareLen[static_cast<size_t>(i)]);
    }
    f.writeInt(s, "WeekLen", WeekLen);
    f.writeInt(s, "WeekHeight", WeekHeight);
    f.writeInt(s, "LayoutCompareHeight", LayoutCompareHeight);
    f.writeInt(s, "ScriptLibraryHeight", ScriptLibraryHeight);
    f.writeInt(s, "ScriptLibraryFilter", ScriptLibraryFilter);
}

// Example: a 1920×1080 screen reads "NormPos_1920x1080", then "NormPos", then "". Without a valid
// NormPos there is no placement. PixelsPerInch defaults to the argument, so a missing key passes
// the check, while a different stored value discards the placement. A MinMaxPos that fails to
// parse leaves {-1,-1,-1,-1}.
std::optional<WindowPlacement> readWindowPlacement(const IniFile& f, const std::string& s,
                                                   int screenWidth, int screenHeight,
                                                   int pixelsPerInch) {
    std::string suffix = format("_%dx%d", screenWidth, screenHeight);
    std::string norm = f.readString(s, "NormPos" + suffix, f.readString(s, "NormPos", ""));
    WindowPlacement p;
    if (!parseQuad(norm, p.NormPos)) {
        return std::nullopt;
    }
    p.PixelsPerInch = readInt(f, s, "PixelsPerInch", pixelsPerInch);
    if (p.PixelsPerInch != pixelsPerInch) {
        return std::nullopt;
    }
    p.Flags = readInt(f, s, "Flags", 0);
    p.ShowCmd = readInt(f, s, "ShowCmd", 1);
    std::string minMax = f.readString(s, "MinMaxPos" + suffix, f.readString(s, "MinMaxPos", ""));
    parseQuad(minMax, p.MinMaxPos);
    return p;
}

// The plain keys are also written so that a later screen size with no entries of its own falls
// back to the last placement. Flags, ShowCmd and PixelsPerInch have no screen-size copies.
void writeWindowPlacement(IniFile& f, const std::string& s, const WindowPlacement& p,
                          int screenWidth, int screenHeight) {
    IniFile::Batch batch(f);
    std::string suffix = format("_%dx%d", screenWidth, screenHeight);
    f.writeInt(s, "Flags", p.Flags);
    f.writeInt(s, "ShowCmd", p.ShowCmd);
    f.writeInt(s, "PixelsPerInch", p.PixelsPerInch);
    f.writeString(s, "MinMaxPos", quadText(p.MinMaxPos));
    f.writeString(s, "MinMaxPos" + suffix, quadText(p.MinMaxPos));
    f.writeString(s, "NormPos", quadText(p.NormPos));
    f.writeString(s, "NormPos" + suffix, quadText(p.NormPos));
}

// Example: list "Stakes" with i=2 reads "Stakes.Column2", and the current width is the default.
// The number of columns comes from the vector's size, so any extra stored columns are ignored.
void readColumnWidths(const IniFile& f, const std::string& s, const std::string& list,
                      std::vector<int>& widths) {
    for (size_t i = 0; i < widths.size(); ++i) {
        widths[i] = static_cast<int>(
            f.readInt(s, format("%s.Column%d", list, static_cast<int>(i)), widths[i]));
    }
}

void writeColumnWidths(IniFile& f, const std::string& s, const std::string& list,
                       const std::vector<int>& widths) {
    IniFile::Batch batch(f);
    for (size_t i = 0; i < widths.size(); ++i) {
        f.writeInt(s, format("%s.Column%d", list, static_cast<int>(i)), widths[i]);
    }
}

// Example: "3,1" gives column 3 and direction 1. Anything other than two integers returns false
// and leaves both outputs unchanged.
bool readSortType(const IniFile& f, const std::string& s, const std::string& list, int& column,
                  int& direction) {
    std::vector<std::string> parts = splitAny(f.readString(s, list + ".SortType", ""), ",");
    int c = 0;
    int d = 0;
    if (parts.size() != 2 || !parseInt32(trim(parts[0]), c) || !parseInt32(trim(parts[1]), d)) {
        return false;
    }
    column = c;
    direction = d;
    return true;
}

// A single write, so it needs no Batch.
void writeSortType(IniFile& f, const std::string& s, const std::string& list, int column,
                   int direction) {
    f.writeString(s, list + ".SortType", format("%d,%d", column, direction));
}

}  // namespace pentad
