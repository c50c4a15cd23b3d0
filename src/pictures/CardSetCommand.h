// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's card set from photos: made in the user's picture folder,
// its path on standard output, what was skipped and why on standard error.

#include <QString>
#include <QStringList>

class QTextStream;

namespace quendo {

// The exit status: 0 written, 1 nothing could be made.
int cardSetFromPhotosCommand(const QString& name, const QStringList& photos, QTextStream& out, QTextStream& err);

// A name as a terminal may show it: control characters become "?".
QString printableName(const QString& name);

} // namespace quendo
