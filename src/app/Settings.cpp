// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Settings.h"

#include "app/HighContrast.h"
#include "app/SettingsStore.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/GameState.h"
#include "game/Numbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace quendo {

namespace {
// Blanks around the number are tolerated, like any reader of typed-in numbers.
const QRegularExpression WholeNumber(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
// The same pattern without the end anchor: it takes a number's prefix, so "2.5s" gives 2.5.
const QRegularExpression LeadingNumber(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
} // namespace

std::int16_t settingToInteger(const QString& text)
{
    // An empty text fails the pattern too; the error carries at most the first 40 characters.
    if (text.size() > 4096 || !WholeNumber.match(text).hasMatch())
        throw QuendoError(ErrTypeMismatch, text.left(40));
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // The pattern matched, so a failed conversion means a value beyond double's range, such as
    // "1e999".
    if (!ok)
        throw QuendoError(ErrOverflow, text.left(40)); // a number too large for any type
    return roundToInt16(v);
}

double settingToNumber(const QString& text)
{
    // Only the first 4096 characters are searched; "  3x" gives 3, "abc" gives 0.
    const auto m = LeadingNumber.match(text.left(4096));
    if (!m.hasMatch())
        return 0.0;
    bool ok = false;
    const double v = m.captured(0).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// Throws exactly as settingToInteger does, so "1.5" is true and "x" throws.
bool settingToBoolean(const QString& text) { return settingToInteger(text) != 0; }

QString integerText(int v) { return QString::number(v); }
QString booleanText(bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); }

// Each reader goes through the installed store; a missing key yields key.def, which is then
// converted.
std::int16_t readInteger(const SettingKey& key) { return settingToInteger(settings().read(key.name, key.def)); }
double readNumber(const SettingKey& key) { return settingToNumber(settings().read(key.name, key.def)); }
QString readText(const SettingKey& key) { return settings().read(key.name, key.def); }
bool readBoolean(const SettingKey& key) { return settingToBoolean(settings().read(key.name, key.def)); }
void writeSetting(const SettingKey& key, const QString& value) { settings().write(key.name, value); }

bool readBigCards()
{
    try {
        return readBoolean(keys::BigCards);
    } catch (const QuendoError&) {
        // The default "1" converts to true.
        return settingToBoolean(keys::BigCards.def);
    }
}

std::int16_t computerFrom(const QString& text)
{
    // The text must be wholly a number; toInt then refuses fractions and exponents, so "1.5" and
    // "1e1" give 0, " 3 " gives 3, and "4" gives 0 by the range check.
    if (text.size() > 16 || !WholeNumber.match(text).hasMatch())
        return 0;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= 0 && v <= 3 ? static_cast<std::int16_t>(v) : 0;
}

std::int16_t pairKindSetting(const QString& text)
{
    // The same reading as a seat's: whole numbers only, the rest is the default.
    const std::int16_t v = computerFrom(text);
    // computerFrom already limits to 0..3, so this check passes every value through.
    return v >= 0 && v <= 3 ? v : 0;
}

std::int16_t secondLanguageFor(const QString& text, int langIndex)
{
    static constexpr std::array<int, 5> withNames = {0, 1, 3, 5, 6};
    // The fallback is 0 when the game's language index is 1, else 1.
    const std::int16_t fallback = langIndex == 1 ? 0 : 1;
    if (text.size() > 16 || !WholeNumber.match(text).hasMatch())
        return fallback;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // For example, with langIndex 3, "3" (the game's own) and "2" (not listed) give 1, while "5"
    // gives 5.
    if (!ok || v == langIndex || std::find(withNames.begin(), withNames.end(), v) == withNames.end())
        return fallback;
    return static_cast<std::int16_t>(v);
}

// Only 0 is replaced; every other list value is taken as seconds as it stands.
double displayTimeFrom(double number) { return number == 0 ? 0.5 : number; }

std::optional<double> freeDisplayTime(const QString& text)
{
    if (text.size() > 32 || !WholeNumber.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // A huge exponent fails the conversion and yields none.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // Clamp, then round to tenths: "12" gives 10, "0.2" gives 0.5, "2.46" gives 2.5.
    return std::round(std::clamp(v, kMinDisplayTime, kMaxDisplayTime) * 10) / 10;
}

std::int16_t switchAccessFrom(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // There is no pattern check here: "1.0" fails toInt and gives 0, like "3".
    return ok && v >= 0 && v <= 2 ? static_cast<std::int16_t>(v) : 0;
}

double scanSecondsFrom(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // The fallback parses the key's default "1.5".
    if (!ok || !std::isfinite(v))
        return keys::ScanSeconds.def.toDouble();
    // "7" gives 5.0 and "0.74" gives 0.7.
    return std::round(std::clamp(v, kMinScanSeconds, kMaxScanSeconds) * 10) / 10;
}

bool readBooleanOr(const SettingKey& key)
{
    try {
        return readBoolean(key);
    } catch (const QuendoError&) {
        return settingToBoolean(key.def);
    }
}

bool animationSetting(const std::function<std::optional<bool>()>& desktopWish)
{
    // Missing (read as empty), no number or too large for one: as if never written.
    try {
        // The empty default makes a missing key throw a type mismatch, the same path as a damaged
        // value, so only then is the desktop asked.
        return settingToBoolean(settings().read(keys::Animation.name, QString()));
    } catch (const QuendoError&) {
        const std::optional<bool> wish = desktopWish ? desktopWish() : std::nullopt;
        // Without a desktop answer the default "1" gives true.
        return wish.value_or(settingToBoolean(keys::Animation.def));
    }
}

std::int16_t correctedBoardSize(std::int16_t boardSize, std::int16_t maxBoardSize, int screenWidth)
{
    // Below 1024 pixels wide, a size of maxBoardSize or more becomes maxBoardSize - 2: with a
    // maximum of 6, size 6 gives 4 while 5 stays.
    if (screenWidth < 1024 && boardSize > maxBoardSize - 1)
        return static_cast<std::int16_t>(maxBoardSize - 2);
    return boardSize;
}

bool loadSettings(Procedure& p, const LoadContext& ctx)
{
    ProgramState& s = program();
    // The steps run in order, and a false result (the user leaving) stops the whole load at once.
    if (!p.steps({
            [&] { s.DisplayTime = displayTimeFrom(readNumber(keys::wTime)); },
            [&] { s.ThemeNo = readInteger(keys::GameIndex); },
            [&] { s.BgFile = readText(keys::bgFile); },
            [&] { s.CsFile = readText(keys::csFile); },
            [&] { s.NumPlayers = readInteger(keys::numPlayers); },
        }))
        return false;
    for (int n = 0; n < 4; ++n) {
        // Each seat's name is its own step, so a failure on one seat can be skipped without losing
        // the others.
        if (!p.run([&] {
                const QString name = readText(keys::Spieler[n]);
                // An empty stored name takes the caption passed in ctx.
                s.PlayerNames[n] = name.isEmpty() ? ctx.defaultNames[n] : name;
            }))
            return false;
    }
    // numSize must be read before the correction step that uses it.
    return p.steps({
        [&] { s.BoardSize = readInteger(keys::numSize); },
        [&] { s.BoardSize = correctedBoardSize(s.BoardSize, s.MaxBoardSize, ctx.screenWidth); },
        [&] { s.SwapWrong = readBoolean(keys::Swap); },
        [&] { s.RemoveFound = readBoolean(keys::remPiece); },
        [&] {
            const std::int16_t index = readInteger(keys::PlaySound);
            // Without a callback, PlaySound is still read, which can fail, but it is not applied.
            if (ctx.mnuSound_Click)
                ctx.mnuSound_Click(index);
        },
        [&] {
            for (std::size_t n = 0; n < keys::Computer.size(); ++n)
                s.Computer[n] = computerFrom(readText(keys::Computer[n]));
        },
        [&] { s.BigCards = readBigCards(); },
        [&] { s.HighContrast = highContrastChoice(readText(keys::HighContrast)); },
        [&] { s.PairKind = pairKindSetting(readText(keys::PairKind)); },
        [&] { s.SecondLanguage = secondLanguageFor(readText(keys::SecondLanguage), s.LangIndex); },
        [&] {
            // A valid DisplaySeconds overrides the time set from wTime in the first step;
            // otherwise that time holds.
            if (const auto free = freeDisplayTime(readText(keys::DisplaySeconds)))
                s.DisplayTime = *free;
        },
        [&] { s.WaitForClick = readBooleanOr(keys::WaitForClick); },
        [&] { s.ClockShown = readBooleanOr(keys::ShowClock); },
        [&] { s.Suggestions = readBooleanOr(keys::Suggest); },
        [&] { s.SwitchAccess = switchAccessFrom(readText(keys::SwitchAccess)); },
        [&] { s.ScanSeconds = scanSecondsFrom(readText(keys::ScanSeconds)); },
        [&] { s.SecondSwitch = readText(keys::SecondSwitch); },
    });
}

} // namespace quendo
