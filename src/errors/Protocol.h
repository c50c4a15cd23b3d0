// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error protocol as plain text: what the log file, the saved file, the
// printout and the clipboard receive. No widgets here.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace quendo {

// Fixed texts of the reporter window, German and English side by side.
namespace trapwell_text {
inline const QString WindowTitle = QStringLiteral("Fehler / Error! ");
inline const QString FrameError = QStringLiteral("Fehlerbeschreibung / error description:");
inline const QString FrameProgInfo = QStringLiteral("Programm-Info:");
inline const QString FrameProtocol = QStringLiteral("Fehlerprotokoll ... / error protocoll...");
inline const QString FrameCallStack = QStringLiteral("CallStack:");
inline const QString FrameContinue = QStringLiteral("Weiterer Programmablauf... / Continue...");
inline const std::array<QString, 4> ErrTitles = {
    QStringLiteral("Fehler-Nr / error :"), QStringLiteral("Modul:"),
    QStringLiteral("Prozedur / procedure:"), QStringLiteral("Zeile / Line:")};
inline const QString Comment = QStringLiteral(
    "There is a problem. Please contact the author if this problem appears again.\r\n"
    "Es liegt ein Problem vor, mit dem Sie sich an den technischen Support wenden sollten, "
    "falls es wiederholt auftritt.");
inline const std::array<QString, 4> ContinueCaptions = {
    QStringLiteral("Wieder&holen Retry"), QStringLiteral("&Ignorieren   Ignore"),
    QStringLiteral("&Abbrechen Cancel"), QStringLiteral("&Beenden       End")};
inline const std::array<QString, 4> ProtocolCaptions = {
    QStringLiteral("&Drucken/Print"), QStringLiteral("&Speichern/Save"),
    QStringLiteral("&EMail"), QStringLiteral("&WWW")};
} // namespace trapwell_text

// What the operating-system query answers.
struct SystemInfo {
    int platformId = -1; // 0 Win32s, 1 Windows 95, 2 Windows NT; anything else has no name
    QString platformName; // used when platformId names no known platform
    int major = 0;
    int minor = 0;
    quint32 build = 0;
    QString servicePack; // raw text; cut at its first NUL like the query's buffer
};

// This machine: kernel name, kernel version and the distribution's name.
SystemInfo currentSystemInfo();

struct ProtocolData {
    QString progInfo;
    std::array<QString, 4> errorLines; // number (description), module, procedure, line
    QStringList callStack;             // newest first
    QDateTime when;
    SystemInfo system;
};

// The text before the first NUL; a text without one yields the empty text.
QString LPSTRToString(const QString& text);

QString BuildProtocol(const ProtocolData& data);

// The printed lines of a protocol: words wrapped past column 73, continuation
// lines indented by 20 blanks, long words never split.
QStringList wrapForPrint(const QString& protocol);

// "name  V1.2.3", the program-information line of the first report.
QString progInfoLine(const QString& fileBaseName, int major, int minor, int patch);

} // namespace quendo
