// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/CardSetCommand.h"

#include "app/CommandLine.h"
#include "pictures/PhotoCardSet.h"
#include "pictures/UserPictures.h"

#include <QTextStream>

namespace quendo {

// Each control character becomes '?', one for one, so a path holding a newline or an escape byte
// stays on its own line of output; format characters and everything else pass unchanged.
QString printableName(const QString& name)
{
    QString shown = name;
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return shown;
}

// Skipped photos are reported first, whatever the outcome, so the reasons appear even when nothing
// is written. Only Written prints to `out` and returns ExitOk; every other outcome prints one line
// to `err` and falls through to ExitFailed.
int cardSetFromPhotosCommand(const QString& name, const QStringList& photos, QTextStream& out, QTextStream& err)
{
    using Outcome = PhotoCardSetResult::Outcome;
    PhotoCardSetRequest request;
    request.name = name;
    request.sources = photos;
    request.folder = userPicturesFolder();
    const PhotoCardSetResult r = makePhotoCardSet(request);
    // `skipped` holds both the sources that could not be listed and the photos that failed to
    // decode.
    for (const SkippedPhoto& s : r.skipped)
        err << "quendo: skipped '" << printableName(s.path) << "': " << photoProblemText(s.problem) << '\n';
    switch (r.outcome) {
    case Outcome::Written: out << printableName(r.file) << '\n'; return ExitOk;
    case Outcome::TooFewPhotos:
        err << "quendo: " << r.used.size() << " photos could be read, a card set needs at least " << kMinPhotos
            << "; nothing was written\n";
        break;
    case Outcome::BadName:
        err << "quendo: '" << printableName(name)
            << "' cannot name a card set (empty, '.', '..', a '/' or a control character)\n";
        break;
    case Outcome::Exists: err << "quendo: " << printableName(r.file) << " already exists; choose another name\n"; break;
    case Outcome::WriteFailed: err << "quendo: " << printableName(r.file) << " could not be written\n"; break;
    case Outcome::Cancelled: err << "quendo: cancelled\n"; break;
    }
    return ExitFailed;
}

} // namespace quendo
