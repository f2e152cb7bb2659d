// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Описание методики расчета": the help topic of one statistic
// method, read from the compiled help file. When the topic cannot be read the
// window says why and names the topic's address.
#pragma once

#include <string>

#include "shell/help_window.h"

namespace pentad {

class DescriptionDialog : public HelpWindow {
    Q_OBJECT

public:
    // `url` is the method's help address (TStatList::HelpUrl).
    explicit DescriptionDialog(const std::string& url, QWidget* parent = nullptr);
};

}  // namespace pentad
