// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/Lang.h"

#include "app/Settings.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/GameState.h"
#include "language/PrivateProfile.h"
#include "language/QtLanguage.h"

namespace quendo {

void chooseLanguage(int index)
{
    program().LangIndex = static_cast<std::int16_t>(index);
    applyQtLanguage(index);
    // The setting last: when it cannot be written (a full disk), this run is
    // still wholly in the chosen language; only the next start forgets it.
    writeSetting(keys::Sprache, integerText(index));
}

QString langKey(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

QString GetLang(int n)
{
    QString result;
    Procedure p{QStringLiteral("Allgemein"), QStringLiteral("GetLang")};
    p.run([&] {
        const int index = program().LangIndex;
        if (index < 0 || index > 10)
            throw QuendoError(ErrSubscript, QStringLiteral("LangIndex %1").arg(index));
        // Read anew at every call, so an edited file shows at the next lookup.
        result = GetPrivateProfileString(QStringLiteral("Lang"), langKey(n), QString(255, QLatin1Char(' ')), 255,
                                         program().LangFiles[index]);
    });
    return result;
}

} // namespace quendo
