// SPDX-License-Identifier: GPL-3.0-or-later
// The generation dialog: five modes, the parameter, the file button and the
// "save as default" box.
#include "filters/generate_dialog.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "filters/combination_texts.h"
#include "widgets/button_texts.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {

// Builds one radio button per generation mode, whose button-group id is its mode index, so
// `checkedId()` maps straight back to `GenerateParams::Mode`; the defaults choose the checked mode
// and the parameter text. Only the mode group, the parameter text and the chooser carry state into
// `params()`, `browse()` and `saveAsDefaults()`.
GenerateDialog::GenerateDialog(const GenerateParams& defaults, FileChooser chooseFile,
                               QWidget* parent)
    : QDialog(parent), m_chooseFile(std::move(chooseFile)) {
    setWindowTitle(uiText(texts::kGenerateDialogTitle));

    auto* modeBox = new QGroupBox(uiText(texts::kGenerateModeGroup), this);
    auto* modeLayout = new QVBoxLayout(modeBox);
    m_modes = new QButtonGroup(this);
    for (int mode = 0; mode < kGenerateModeCount; ++mode) {
        auto* button = new QRadioButton(uiText(texts::kGenerateModeCaptions[mode]));
        // Object names run "rbMode0", "rbMode1" and so on, in step with the ids.
        button->setObjectName(QStringLiteral("rbMode%1").arg(mode));
        m_modes->addButton(button, mode);
        modeLayout->addWidget(button);
    }
    // A mode outside the list generates the full set, and is shown as such.
    const int mode = defaults.Mode < kGenerateModeCount ? int{defaults.Mode} : int{kGenerateFull};
    m_modes->button(mode)->setChecked(true);

    m_parameters = new QLineEdit(this);
    m_parameters->setObjectName(QStringLiteral("edParameters"));
    // `setText` below cuts a longer default down to this length.
    m_parameters->setMaxLength(static_cast<int>(kGenerateParametersMax));
    m_parameters->setText(toQString(defaults.Parameters));
    auto* parametersLabel = new QLabel(uiText(texts::kGenerateParamsLabel), this);
    parametersLabel->setBuddy(m_parameters);
    m_browse = new QPushButton(uiText(texts::kBrowseButton), this);
    m_browse->setObjectName(QStringLiteral("btnFile"));
    // The button is sized to four dots of the current font plus 16 pixels, so it stays narrow
    // while the field beside it takes the rest of the row.
    m_browse->setFixedWidth(m_browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);

    m_saveDefaults = new QCheckBox(uiText(texts::kGenerateSaveDefaults), this);
    m_saveDefaults->setObjectName(QStringLiteral("cbSaveDefaults"));
    m_saveDefaults->setChecked(false);

    QDialogButtonBox* buttons = dialogButtons(*this);

    auto* parameterRow = new QHBoxLayout;
    parameterRow->addWidget(m_parameters, 1);
    parameterRow->addWidget(m_browse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modeBox);
    layout->addWidget(parametersLabel);
    layout->addLayout(parameterRow);
    layout->addWidget(m_saveDefaults);
    layout->addSpacing(8);
    layout->addWidget(buttons);

    // `idToggled` fires for the button losing the check as well as the one gaining it;
    // `updateEnabling` reads only `checkedId()`, so the double call is harmless. The direct call
    // after it sets the first state, since the default mode was checked before the connection
    // existed.
    connect(m_modes, &QButtonGroup::idToggled, this, [this] { updateEnabling(); });
    connect(m_browse, &QPushButton::clicked, this, &GenerateDialog::browse);
    updateEnabling();
    setMinimumWidth(460);
}

void GenerateDialog::updateEnabling() {
    const int mode = m_modes->checkedId();
    // The field is enabled for the whole id range from `kGenerateAnyOf` to `kGenerateFromFile`;
    // the browse button is enabled only for the file mode.
    m_parameters->setEnabled(mode >= kGenerateAnyOf && mode <= kGenerateFromFile);
    m_browse->setEnabled(mode == kGenerateFromFile);
}

void GenerateDialog::browse() {
    // Without a chooser the button does nothing. An empty path from a cancelled choice leaves the
    // typed text as it was.
    if (!m_chooseFile) {
        return;
    }
    const QString path = m_chooseFile();
    if (!path.isEmpty()) {
        m_parameters->setText(path);
    }
}

GenerateParams GenerateDialog::params() const {
    GenerateParams params;
    // `checkedId()` is -1 when no button is checked; the clamp turns that into mode 0 rather than
    // wrapping it to 255 in the cast.
    params.Mode = static_cast<uint8_t>(std::max(0, m_modes->checkedId()));
    // The text is read even when the field is disabled, so it is passed on to `normalizedParams`
    // in every mode.
    params.Parameters = toStdString(m_parameters->text());
    return normalizedParams(params);
}

bool GenerateDialog::saveAsDefaults() const {
    return m_saveDefaults->isChecked();
}

}  // namespace pentad
