// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlayAddress.h"

#include <QStringList>
#include <QUrl>
#include <cctype>

namespace quendo {

namespace {

bool isLocalChar(QChar c)
{
    // QChar::isLetterOrNumber accepts any Unicode letter or digit, not only ASCII ones.
    return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('-')
        || c == QLatin1Char('+');
}

bool isDomain(const QString& domain)
{
    if (domain.isEmpty())
        return false;
    const QStringList labels = domain.split(QLatin1Char('.'));
    for (const QString& label : labels) {
        // An empty label rejects "a..b", a leading or trailing dot and an empty domain part; each
        // label is 1 to 63 characters with no hyphen at either end.
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-'))
            || label.endsWith(QLatin1Char('-')))
            return false;
        for (QChar c : label)
            if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
                return false;
    }
    return true;
}

} // namespace

bool isBareAddress(const QString& text)
{
    // Exactly one "@" is required, so "a@b@c" and "ab" are both refused before the parts are
    // looked at.
    if (text.isEmpty() || text.size() > MaxAddressLength || text.count(QLatin1Char('@')) != 1)
        return false;
    const QString local = text.section(QLatin1Char('@'), 0, 0);
    const QString domain = text.section(QLatin1Char('@'), 1);
    // The local part may not start or end with a dot, but "a..b" in the middle passes.
    if (local.isEmpty() || local.startsWith(QLatin1Char('.')) || local.endsWith(QLatin1Char('.')))
        return false;
    for (QChar c : local)
        if (!isLocalChar(c))
            return false;
    return isDomain(domain);
}

QString addressName(const QString& bareAddress)
{
    const qsizetype at = bareAddress.indexOf(QLatin1Char('@'));
    // Without an "@" (or with one at the very start) the whole text is returned unchanged.
    return at <= 0 ? bareAddress : bareAddress.left(at);
}

bool isServerText(const QString& text)
{
    QString host = text.trimmed();
    QString port;
    // Bracketed form: "[::1]:5222" gives host "::1" and port "5222"; text after "]" must be empty
    // or begin with ":", and the host may hold only hex digits, ":" and ".".
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        port = host.mid(close + 1);
        host = host.mid(1, close - 1);
        if (!port.isEmpty() && !port.startsWith(QLatin1Char(':')))
            return false;
        port = port.mid(1);
        if (host.isEmpty())
            return false;
        for (QChar c : host)
            if (!isxdigit(c.toLatin1()) && c != QLatin1Char(':') && c != QLatin1Char('.'))
                return false;
    } else {
        // Without brackets more than one ":" is refused, so a bare IPv6 address needs brackets.
        if (host.count(QLatin1Char(':')) > 1)
            return false;
        port = host.section(QLatin1Char(':'), 1);
        const bool hasPort = host.contains(QLatin1Char(':'));
        host = host.section(QLatin1Char(':'), 0, 0);
        // "host:" with nothing after the colon is refused rather than read as no port.
        if (hasPort && port.isEmpty())
            return false;
        if (!isDomain(host))
            return false;
    }
    if (port.isEmpty())
        return true;
    // The port must be ASCII digits within 1..65535: "0" and "70000" are refused, "0080" is taken
    // as 80.
    for (QChar c : port)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    bool ok = false;
    const uint value = port.toUInt(&ok);
    return ok && value >= 1 && value <= 65535;
}

// 253 characters caps the whole name; isDomain only limits each label.
bool isDomainName(const QString& text) { return text.size() <= 253 && isDomain(text); }

namespace {

bool hasScheme(const QString& text, std::initializer_list<const char*> schemes)
{
    const QUrl url(text, QUrl::StrictMode);
    // Strict parsing and the 2000-character cap come first; the URL must have a host and may carry
    // neither a fragment nor user info.
    if (text.size() > 2000 || !url.isValid() || url.host().isEmpty() || url.hasFragment() || !url.userInfo().isEmpty())
        return false;
    for (const char* s : schemes)
        if (url.scheme() == QLatin1String(s))
            return true;
    return false;
}

} // namespace

bool isPageUrl(const QString& text) { return hasScheme(text, {"http", "https"}); }
bool isWebSocketUrl(const QString& text) { return hasScheme(text, {"ws", "wss"}); }

} // namespace quendo
