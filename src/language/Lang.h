// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the interface by number, from the file of the current language.

#include <QString>

namespace quendo {

// Text n of the current language, or the empty text. An invalid language
// index is reported as "Allgemein" / "GetLang".
QString GetLang(int n);

// Makes index the interface's language: the current index, Qt's own texts
// and the setting "Sprache", whose failed write throws after the language is
// in use. Each window then applies its texts itself.
void chooseLanguage(int index);

// The key of text n in a language file: at least four digits ("0110").
QString langKey(int n);

} // namespace quendo
