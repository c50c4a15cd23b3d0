// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors/Protocol.h"

#include <QFile>
#include <QSysInfo>
#include <QRegularExpression>

namespace quendo {

namespace {
// Lines of the protocol end in CR LF whatever the platform, so the log, the saved file and the
// clipboard all carry the same bytes.
const QString CRLF = QStringLiteral("\r\n");
const QString SEP = QString(70, QLatin1Char('-')) + CRLF;
const QString IND = QString(10, QLatin1Char(' '));
const QString TAB = QStringLiteral("\t");

// The three numbered platform ids get fixed names; any other id falls back to the name the query
// put into the record.
QString platformName(const SystemInfo& s)
{
    switch (s.platformId) {
    case 0: return QStringLiteral("Win32s");
    case 1: return QStringLiteral("Windows 95");
    case 2: return QStringLiteral("Windows NT");
    default: return s.platformName;
    }
}

QString osReleasePrettyName()
{
    QFile f(QStringLiteral("/etc/os-release"));
    if (!f.open(QIODevice::ReadOnly))
        return QSysInfo::prettyProductName();
    // Reads at most 64 KiB, which is enough for the small key=value file; the multiline regex then
    // finds PRETTY_NAME on any line, with or without quotes.
    const QString text = QString::fromUtf8(f.read(64 * 1024));
    static const QRegularExpression re(QStringLiteral("^PRETTY_NAME=\"?([^\"\\n]*)\"?$"),
                                       QRegularExpression::MultilineOption);
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1) : QSysInfo::prettyProductName();
}
} // namespace

SystemInfo currentSystemInfo()
{
    SystemInfo s;
    // The kernel name is capitalised, so "linux" becomes "Linux".
    s.platformName = QSysInfo::kernelType(); // "linux"
    if (!s.platformName.isEmpty())
        s.platformName[0] = s.platformName[0].toUpper();
    // Kernel "6.1.0-18-amd64": 6 and 1 are the version, the third number the build.
    const QStringList parts = QSysInfo::kernelVersion().split(QRegularExpression(QStringLiteral("[.-]")));
    // Splitting "6.1.0-18-amd64" on dots and dashes gives 6, 1, 0, 18, amd64, so major 6, minor 1
    // and build 0; a missing part reads as 0.
    s.major = parts.value(0).toInt();
    s.minor = parts.value(1).toInt();
    s.build = parts.value(2).toUInt();
    // The NUL is appended because LPSTRToString returns the empty text when there is none, and
    // BuildProtocol cuts the service-pack text there.
    s.servicePack = osReleasePrettyName() + QChar(0);
    return s;
}

QString LPSTRToString(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? QString() : text.left(nul);
}

QString progInfoLine(const QString& fileBaseName, int major, int minor, int patch)
{
    return QStringLiteral("%1  V%2.%3.%4").arg(fileBaseName).arg(major).arg(minor).arg(patch);
}

QString BuildProtocol(const ProtocolData& d)
{
    namespace t = trapwell_text;
    QString p;
    p += SEP;
    p += QStringLiteral("F E H L E R P R O T O K O L L vom Trapwell") + CRLF;
    p += SEP;
    p += t::FrameProgInfo.toUpper() + CRLF;
    p += IND + d.progInfo + CRLF;
    p += SEP;
    p += t::FrameError.toUpper() + CRLF;
    for (int i = 0; i < 4; ++i)
        p += IND + t::ErrTitles[i] + TAB + d.errorLines[i] + CRLF;
    // The date is written month first, for example 03-14-2024 / 09:05:00.
    p += IND + QStringLiteral("Datum/Uhrzeit:") + TAB + d.when.toString(QStringLiteral("MM-dd-yyyy"))
         + QStringLiteral(" / ") + d.when.toString(QStringLiteral("HH:mm:ss")) + CRLF;
    p += SEP;
    p += t::FrameCallStack.toUpper() + CRLF;
    for (const QString& entry : d.callStack)
        p += IND + entry + CRLF;
    p += SEP;
    p += QStringLiteral("SYSTEMINFO:") + CRLF;
    p += IND + QStringLiteral("Plattform:") + TAB + platformName(d.system) + CRLF;
    p += IND + QStringLiteral("Version:") + TAB + QString::number(d.system.major) + QLatin1Char('.')
         + QString::number(d.system.minor) + CRLF;
    // Only the low 16 bits of the build number are printed.
    p += IND + QStringLiteral("Build:") + TAB + QString::number(d.system.build & 0xFFFFu)
         + QStringLiteral("   ") + LPSTRToString(d.system.servicePack) + CRLF;
    p += SEP;
    return p;
}

QStringList wrapForPrint(const QString& protocol)
{
    QStringList out;
    // Appending CRLF before the split means a text without a final line break still has its last
    // line kept.
    const QStringList lines = (protocol + CRLF).split(CRLF);
    // The text ends with CRLF, so the last piece after the split is not a line.
    for (qsizetype li = 0; li + 1 < lines.size(); ++li) {
        // The added blank makes every word, the last one included, end in a blank, so indexOf
        // always finds one and the loop moves forward.
        const QString source = lines[li] + QLatin1Char(' ');
        QString outLine;
        qsizetype count = 0;
        qsizetype start = 0;
        while (start < source.size()) {
            const qsizetype blank = source.indexOf(QLatin1Char(' '), start);
            const QString word = source.mid(start, blank - start + 1);
            start = blank + 1;
            // Once the next word would push the line past 73 characters, the line is emitted and a
            // new one starts with 20 blanks. The count restarts at the word alone, so the indent
            // does not count towards the limit, and a word too long for any line stays whole.
            if (count + word.size() > 73) {
                if (!outLine.isEmpty()) {
                    out << outLine;
                    outLine = QString(20, QLatin1Char(' '));
                }
                count = word.size();
            } else {
                count += word.size();
            }
            outLine += word;
        }
        if (!outLine.isEmpty())
            out << outLine;
    }
    return out;
}

} // namespace quendo
