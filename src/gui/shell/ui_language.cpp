// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui_language.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <QWidget>

#include "app/workspace.h"
#include "shell/interface_language.h"
#include "shell/language_module.h"
#include "shell/view_state.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// The locales of the languages a module may be written for.
constexpr std::array<std::pair<int, const char*>, 24> kLocales = {{
    {1026, "bg_BG"}, {1029, "cs_CZ"}, {1031, "de_DE"}, {1033, "en_US"}, {1034, "es_ES"},
    {1035, "fi_FI"}, {1036, "fr_FR"}, {1038, "hu_HU"}, {1040, "it_IT"}, {1043, "nl_NL"},
    {1045, "pl_PL"}, {1046, "pt_BR"}, {1048, "ro_RO"}, {1049, "ru_RU"}, {1053, "sv_SE"},
    {1055, "tr_TR"}, {1058, "uk_UA"}, {1059, "be_BY"}, {1061, "et_EE"}, {1062, "lv_LV"},
    {1087, "kk_KZ"}, {2057, "en_GB"}, {2070, "pt_PT"}, {3082, "es_ES"},
}};

// Only texts with letters outside ASCII can be Russian; the rest (numbers,
// English, names) are left alone without a look-up.
bool mayBeRussian(const QString& text) {
    // Each UTF-16 unit is checked and the first one above 0x7F settles it; an empty text or one of
    // pure ASCII such as "12.03" gives false, so it is never handed to the look-up.
    for (QChar c : text) {
        if (c.unicode() > 0x7F) {
            return true;
        }
    }
    return false;
}

// Gives the text back unchanged when no look-up is needed, so callers may set the result back
// without checking first.
QString translatedText(const QString& text) {
    return mayBeRussian(text) ? uiText(text) : text;
}

// The text, tool tip and status tip are each checked on their own, so an action with an ASCII text
// but a non-ASCII tip has only the tip replaced.
void translateAction(QAction& action) {
    const QString text = action.text();
    if (mayBeRussian(text)) {
        action.setText(uiText(text));
    }
    if (mayBeRussian(action.toolTip())) {
        action.setToolTip(uiText(action.toolTip()));
    }
    if (mayBeRussian(action.statusTip())) {
        action.setStatusTip(uiText(action.statusTip()));
    }
}

// The window title is touched only for top-level widgets; then at most one branch of the chain
// below runs, chosen by the first type the widget casts to.
void translateWidget(QWidget& w) {
    if (w.isWindow() && mayBeRussian(w.windowTitle())) {
        w.setWindowTitle(uiText(w.windowTitle()));
    }
    if (mayBeRussian(w.toolTip())) {
        w.setToolTip(uiText(w.toolTip()));
    }
    if (mayBeRussian(w.statusTip())) {
        w.setStatusTip(uiText(w.statusTip()));
    }
    if (auto* label = qobject_cast<QLabel*>(&w)) {
        if (mayBeRussian(label->text())) {
            label->setText(uiText(label->text()));
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
        if (mayBeRussian(button->text())) {
            button->setText(uiText(button->text()));
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(&w)) {
        group->setTitle(translatedText(group->title()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
        edit->setPlaceholderText(translatedText(edit->placeholderText()));
    } else if (auto* combo = qobject_cast<QComboBox*>(&w)) {
        for (int i = 0; i < combo->count(); ++i) {
            if (mayBeRussian(combo->itemText(i))) {
                combo->setItemText(i, uiText(combo->itemText(i)));
            }
        }
    } else if (auto* tabs = qobject_cast<QTabBar*>(&w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setTabText(i, translatedText(tabs->tabText(i)));
        }
    } else if (auto* table = qobject_cast<QTableWidget*>(&w)) {
        // Columns without a horizontal header item give null and are skipped.
        for (int c = 0; c < table->columnCount(); ++c) {
            if (QTableWidgetItem* item = table->horizontalHeaderItem(c)) {
                item->setText(translatedText(item->text()));
            }
        }
    }
    // Kept outside the chain so a menu gets its title translated on top of the common texts above.
    if (auto* menu = qobject_cast<QMenu*>(&w)) {
        menu->setTitle(translatedText(menu->title()));
    }
    // These are the actions already attached when the widget is polished; actions added later
    // reach translateAction through the ActionAdded branch of the filter.
    for (QAction* action : w.actions()) {
        translateAction(*action);
    }
}

// Translates the texts of widgets as they are first shown, and of actions as
// they are added to a widget (the menus, the bar, the window).
class WidgetTranslator : public QObject {
public:
    using QObject::QObject;

    // Returns false on every path, so no event is swallowed; with no module loaded the filter does
    // nothing even while installed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || activeLanguageModule() == nullptr) {
            return false;
        }
        // Polish comes before a widget is first shown, so its texts are replaced before they can
        // be seen.
        if (event->type() == QEvent::Polish) {
            translateWidget(*static_cast<QWidget*>(watched));
        } else if (event->type() == QEvent::ActionAdded) {
            if (QAction* action = static_cast<QActionEvent*>(event)->action()) {
                translateAction(*action);
            }
        }
        return false;
    }
};

// Owns the installed filter object and remembers the default locale from before the first start
// call.
struct LanguageState {
    std::unique_ptr<WidgetTranslator> translator;
    std::optional<QLocale> startLocale;
};

// A function-local static, built on first use and shared by the start and reset calls.
LanguageState& state() {
    static LanguageState s;
    return s;
}

}  // namespace

// A linear search where the first match wins, e.g. 2057 gives en_GB; 1034 and 3082 both give
// es_ES.
QLocale languageLocale(int lcid) {
    for (const auto& [id, name] : kLocales) {
        if (id == lcid) {
            return QLocale(QString::fromLatin1(name));
        }
    }
    return QLocale::c();
}

int startInterfaceLanguage(Workspace& workspace, bool noLanguage, const std::string& programDir) {
    const MainFormSettings& form = workspace.form();
    // The command word skips the setting and the locale and asks for the built-in language.
    int wanted = noLanguage ? kBuiltInLanguage : chosenLanguage(form);
    if (!noLanguage && !form.LanguageSet) {
        // Taken from the locale, not named by the user: a language without
        // its module beside the program quietly gives the built-in one.
        wanted = interfaceLanguage(wanted, false, programDir);
    }
    // The language actually loaded, which is the built-in one when the module for `wanted` could
    // not be loaded.
    const int lcid = loadInterfaceLanguage(workspace.shell(), wanted, programDir);
    workspace.setInterfaceLanguage(lcid);
    // Written only when the loaded language is the one derived from the locale, so a fallback to
    // the built-in language is not stored as a choice.
    if (!noLanguage && !form.LanguageSet && lcid == chosenLanguage(form)) {
        // The first start's choice stays, as one made in the menu would; a
        // language whose module is missing is not chosen yet.
        workspace.setViewOption("Language", lcid);
    }

    LanguageState& s = state();
    // Captured only on the first call, before setDefault below changes it, so a later call cannot
    // overwrite it with a locale this function set.
    if (!s.startLocale) {
        s.startLocale = QLocale();
    }
    QLocale::setDefault(languageLocale(lcid));
    // Installed once per run on the application, so it sees the events of every object.
    if (activeLanguageModule() != nullptr && !s.translator) {
        s.translator = std::make_unique<WidgetTranslator>();
        QApplication::instance()->installEventFilter(s.translator.get());
    }
    return lcid;
}

void resetInterfaceLanguage() {
    // With the module cleared the filter stops translating; destroying the filter object also
    // removes it from the application's filters.
    setActiveLanguageModule(nullptr);
    LanguageState& s = state();
    s.translator.reset();
    // When start was never called the default locale is left as it is.
    if (s.startLocale) {
        QLocale::setDefault(*s.startLocale);
    }
}

}  // namespace pentad
