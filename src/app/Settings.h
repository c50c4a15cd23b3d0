// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the settings store with their defaults, the readers'
// conversions, and the main window's load step over them.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace quendo {

class Procedure;

// One row per key: its name and the default a reader passes when it is missing.
struct SettingKey {
    QString name;
    QString def;
};

namespace keys {
inline const SettingKey Sprache{QStringLiteral("Sprache"), QStringLiteral("0")};
inline const SettingKey wTime{QStringLiteral("wTime"), QStringLiteral("1")};
inline const SettingKey GameIndex{QStringLiteral("GameIndex"), QStringLiteral("2")};
inline const SettingKey Thema{QStringLiteral("Thema"), QString()};
inline const SettingKey bgFile{QStringLiteral("bgFile"), QString()};
inline const SettingKey csFile{QStringLiteral("csFile"), QString()};
inline const SettingKey numPlayers{QStringLiteral("numPlayers"), QStringLiteral("4")};
inline const std::array<SettingKey, 4> Spieler{
    SettingKey{QStringLiteral("Spieler1"), QString()}, SettingKey{QStringLiteral("Spieler2"), QString()},
    SettingKey{QStringLiteral("Spieler3"), QString()}, SettingKey{QStringLiteral("Spieler4"), QString()}};
inline const SettingKey numSize{QStringLiteral("numSize"), QStringLiteral("2")};
inline const SettingKey Swap{QStringLiteral("Swap"), QStringLiteral("0")};
inline const SettingKey remPiece{QStringLiteral("remPiece"), QStringLiteral("-1")};
inline const SettingKey PlaySound{QStringLiteral("PlaySound"), QStringLiteral("0")};
inline const SettingKey PlayMusic{QStringLiteral("PlayMusic"), QStringLiteral("1")};
// "1" pieces move, "0" every change is instant; never written, the desktop's wish decides.
inline const SettingKey Animation{QStringLiteral("Animation"), QStringLiteral("1")};
inline const SettingKey BigCards{QStringLiteral("BigCards"), QStringLiteral("1")};
// The main window fills the screen ("-1") or is a window ("0") of the size and
// place kept in "WindowGeometry" (Qt's saved geometry, in Base64).
inline const SettingKey FullScreen{QStringLiteral("FullScreen"), QStringLiteral("-1")};
inline const SettingKey WindowGeometry{QStringLiteral("WindowGeometry"), QString()};
// Who plays each seat: 0 a person, 1..3 the computer, easy to hard.
inline const std::array<SettingKey, 4> Computer{SettingKey{QStringLiteral("Computer1"), QStringLiteral("0")},
                                                SettingKey{QStringLiteral("Computer2"), QStringLiteral("0")},
                                                SettingKey{QStringLiteral("Computer3"), QStringLiteral("0")},
                                                SettingKey{QStringLiteral("Computer4"), QStringLiteral("0")}};
// What makes a pair (game/PairKind.h): 0 two equal pictures .. 3 a picture and its spoken word.
inline const SettingKey PairKind{QStringLiteral("PairKind"), QStringLiteral("0")};
// The language of the translation cards: a language index (0, 1, 3, 5, 6), never the game's.
inline const SettingKey SecondLanguage{QStringLiteral("SecondLanguage"), QString()};
// Playing with others: the account's address (user@server), its server
// ("HOST" or "HOST:PORT", empty: the address's domain names it) and the
// relatives' addresses, comma separated. The password is never kept here.
inline const SettingKey PlayAccount{QStringLiteral("PlayAccount"), QString()};
inline const SettingKey PlayServer{QStringLiteral("PlayServer"), QString()};
inline const SettingKey PlayWith{QStringLiteral("PlayWith"), QString()};
// Seats by link: where the browser's page and the server's WebSocket are, and
// the server's host for anonymous guests (empty: https://DOMAIN:5281/quendo/,
// wss://DOMAIN:5281/xmpp-websocket, none).
inline const SettingKey PlayPageUrl{QStringLiteral("PlayPageUrl"), QString()};
inline const SettingKey PlayWebSocketUrl{QStringLiteral("PlayWebSocketUrl"), QString()};
inline const SettingKey PlayGuestDomain{QStringLiteral("PlayGuestDomain"), QString()};
// A display time beside the list's: seconds, 0.5 to 10 ("2.5"); empty, the list's ("wTime").
inline const SettingKey DisplaySeconds{QStringLiteral("DisplaySeconds"), QString()};
// "-1": a miss or pair shown to a person stays up until the next click or key.
inline const SettingKey WaitForClick{QStringLiteral("WaitForClick"), QStringLiteral("0")};
// "0": the one-player clock is not shown (the game is still timed).
inline const SettingKey ShowClock{QStringLiteral("ShowClock"), QStringLiteral("-1")};
// "0": the end of a game never suggests another board size.
inline const SettingKey Suggest{QStringLiteral("Suggest"), QStringLiteral("-1")};
// High contrast: "-1" on, "0" off; empty, as the desktop (app/HighContrast.h).
inline const SettingKey HighContrast{QStringLiteral("HighContrast"), QString()};
// Play with switches: "0" off, "1" one switch, "2" two; how long one switch's
// frame rests on each step (seconds, 0.5 to 5); the second switch's key ("Tab").
inline const SettingKey SwitchAccess{QStringLiteral("SwitchAccess"), QStringLiteral("0")};
inline const SettingKey ScanSeconds{QStringLiteral("ScanSeconds"), QStringLiteral("1.5")};
inline const SettingKey SecondSwitch{QStringLiteral("SecondSwitch"), QStringLiteral("Tab")};
} // namespace keys

// Conversions of a stored text.
// integer: decimal text, a fraction rounded half to even; an empty text or one
// that is no number throws a type-mismatch error, one outside 16 bits an overflow.
std::int16_t settingToInteger(const QString& text);
// number: the leading decimal number; whatever follows is ignored; no number gives 0.
double settingToNumber(const QString& text);
// boolean: read as integer, 0 is false.
bool settingToBoolean(const QString& text);
// How integers and booleans are written.
QString integerText(int v);
QString booleanText(bool v);

// Readers over the installed store.
std::int16_t readInteger(const SettingKey& key);
double readNumber(const SettingKey& key);
QString readText(const SettingKey& key);
bool readBoolean(const SettingKey& key);
void writeSetting(const SettingKey& key, const QString& value);

// Whether cards fit the screen: "BigCards" as a boolean; a text that is no
// number gives the default (on), so a damaged entry never stops the load.
bool readBigCards();

// Who plays a seat from its stored text: 0..3; anything else, damaged or
// missing, is a person (0) and no error.
std::int16_t computerFrom(const QString& text);

// What makes a pair from its stored text: 0..3; anything else, damaged or
// missing, is the classic game (0) and no error.
std::int16_t pairKindSetting(const QString& text);
// The second language from its stored text: a language with motif names
// other than the game's; anything else gives English, or German where the
// game speaks English.
std::int16_t secondLanguageFor(const QString& text, int langIndex);

// Switch access from its stored text: 0..2; anything else, damaged or missing, is off.
std::int16_t switchAccessFrom(const QString& text);
// The scan's step: 0.5..5 s in tenths; an empty or damaged text gives the default.
double scanSecondsFrom(const QString& text);
inline constexpr double kMinScanSeconds = 0.5;
inline constexpr double kMaxScanSeconds = 5.0;

// Display time in seconds from a stored list index: 0 stands for half a second.
double displayTimeFrom(double number);
// The freely chosen display time: within 0.5..10 s, in steps of a tenth;
// nothing for an empty or damaged text (the list's time holds then).
std::optional<double> freeDisplayTime(const QString& text);
inline constexpr double kMinDisplayTime = 0.5;
inline constexpr double kMaxDisplayTime = 10.0;
// A boolean setting that may be damaged: a text that is no number gives the
// key's default, never an error.
bool readBooleanOr(const SettingKey& key);

// The main window's reading of the settings, in the order of its load step.
// Each read is one statement of procedure p; a failed read that the user skips
// keeps the value the state had. Returns false when the user chose to leave.
struct LoadContext {
    int screenWidth = 0;
    std::array<QString, 4> defaultNames; // captions of lblName(0..3)
    std::function<void(int)> mnuSound_Click; // applies "PlaySound"
};
bool loadSettings(Procedure& p, const LoadContext& ctx);

// "Animation" as stored; when it was never written, or holds no number, the
// desktop's wish (asked only then; when it has one), else the key's default.
bool animationSetting(const std::function<std::optional<bool>()>& desktopWish);

// Board-size correction for narrow screens; the corrected value is not written back.
std::int16_t correctedBoardSize(std::int16_t boardSize, std::int16_t maxBoardSize, int screenWidth);

} // namespace quendo
