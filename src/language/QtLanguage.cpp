// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/QtLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace quendo {

QString qtLanguageCode(int langIndex)
{
    switch (langIndex) {
    case 0: return QStringLiteral("de");
    case 3: return QStringLiteral("it");
    case 5: return QStringLiteral("es");
    case 6: return QStringLiteral("fr");
    // Index 1 and every unlisted index give the empty code, so applyQtLanguage installs no
    // translator.
    default: return {};
    }
}

bool applyQtLanguage(int langIndex)
{
    // Holds the one translator this function installed, so the next call can remove it before
    // loading another.
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QString code = qtLanguageCode(langIndex);
    if (code.isEmpty())
        return true;
    auto t = std::make_unique<QTranslator>();
    // When loading fails, the old translator is already gone and none is installed.
    if (!t->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(t.get());
    // The static takes ownership only once installation has happened.
    installed = std::move(t);
    return true;
}

} // namespace quendo
