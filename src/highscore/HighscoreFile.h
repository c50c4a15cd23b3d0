// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The highscore file: one section per board size and swap rule ("m20",
// "m2-1"), keys "1".."10" holding the stored values of the places. Every change
// rewrites the whole file, so a crash leaves the old list or the new one.

#include <QList>
#include <QPair>
#include <QString>

namespace quendo::highscore {

// Quendo.hsc in the per-user data folder.
QString highscoreFileName();

class HighscoreFile {
public:
    HighscoreFile(QString fileName, QString section) : fileName(std::move(fileName)), HSSection(std::move(section)) {}

    // The entry of place key: the decoded value, or the empty-slot marker for
    // a missing, free or damaged place. Callers pass the marker as the default.
    QString GetHSVal(const QString& key, const QString& defaultValue) const;

    // Stores value under key in the current section, creating file and section.
    void SaveHS(const QString& key, const QString& value) const;
    // Removes the current section with all its keys; other sections stay.
    void SaveHS() const;
    // Stores several keys with one write of the file.
    void SaveHS(const QList<QPair<QString, QString>>& keyValues) const;

    QString fileName;
    QString HSSection;
};

} // namespace quendo::highscore
