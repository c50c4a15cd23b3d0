// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the standard buttons "Yes", "No", "Cancel", the file and
// print dialogs) in the game's language, from Qt's translation catalogues.

#include <QString>

namespace quendo {

// The catalogue suffix of a language index ("de", "it" …); English, an
// unknown index and a language Qt has no catalogue for give the empty text.
QString qtLanguageCode(int langIndex);

// Installs Qt's catalogue for the language, replacing the previous one; with
// no catalogue Qt speaks English. False when the catalogue could not be read.
bool applyQtLanguage(int langIndex);

} // namespace quendo
