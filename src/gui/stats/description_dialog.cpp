// SPDX-License-Identifier: GPL-3.0-or-later
// The method description window: the help window over the method's topic.
#include "stats/description_dialog.h"

#include "filters/filter_texts.h"
#include "shell/help_browser.h"
#include "widgets/qt_text.h"

namespace pentad {

DescriptionDialog::DescriptionDialog(const std::string& url, QWidget* parent)
    : HelpWindow(uiText(texts::kDescriptionCaption), parent) {
    browser()->setObjectName(QStringLiteral("tbDescription"));
    browser()->showTopic(url);
}

}  // namespace pentad
