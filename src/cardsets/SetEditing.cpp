// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardsets/SetEditing.h"

#include "pictures/MotifNames.h"

namespace quendo::sets {

SetEditing::SetEditing(CardSet set, QString file) : m_set(std::move(set)), m_file(std::move(file)) {}

// One snapshot of the set and its modified flag is taken before each change, so undo restores
// both. After save, one change and undo, modified() is false again. Each new change replaces the
// snapshot.
void SetEditing::remember()
{
    m_before = m_set;
    m_modifiedBefore = m_modified;
    m_modified = true;
}

void SetEditing::setName(const QString& name)
{
    // An edit that changes nothing returns before remember(), so it neither marks the set modified
    // nor replaces what undo would restore.
    if (name == m_set.name)
        return;
    remember();
    m_set.name = name;
}

void SetEditing::setLanguages(const QString& words, const QString& translations)
{
    if (words == m_set.wordLanguage && translations == m_set.translationLanguage)
        return;
    remember();
    m_set.wordLanguage = words;
    m_set.translationLanguage = translations;
}

int SetEditing::insertCard(int row, const Card& card)
{
    remember();
    // The row is clamped to 0 through the card count: -3 inserts first, and a row beyond the last
    // appends.
    const int at = std::clamp(row, 0, int(m_set.cards.size()));
    m_set.cards.insert(at, card);
    return at;
}

void SetEditing::appendCards(const QList<Card>& cards)
{
    if (cards.isEmpty())
        return;
    remember();
    m_set.cards += cards;
}

void SetEditing::removeCard(int row)
{
    if (!validRow(row))
        return;
    remember();
    m_set.cards.removeAt(row);
}

bool SetEditing::moveCard(int row, int by)
{
    const int to = row + by;
    // by is not limited to one here: any move whose start and end rows both exist is made. For row
    // 0 and by -1, the target is -1 and the result is false.
    if (!validRow(row) || !validRow(to) || by == 0)
        return false;
    remember();
    m_set.cards.move(row, to);
    return true;
}

void SetEditing::setWord(int row, const QString& word)
{
    // The word is cleaned before comparing, so a text that cleans to the current word is no
    // change.
    const QString clean = cleanMotifName(word);
    if (!validRow(row) || m_set.cards[row].word == clean)
        return;
    remember();
    m_set.cards[row].word = clean;
}

void SetEditing::setTranslation(int row, const QString& translation)
{
    const QString clean = cleanMotifName(translation);
    if (!validRow(row) || m_set.cards[row].translation == clean)
        return;
    remember();
    m_set.cards[row].translation = clean;
}

void SetEditing::setPicture(int row, const QByteArray& picture)
{
    if (!validRow(row) || m_set.cards[row].picture == picture)
        return;
    remember();
    m_set.cards[row].picture = picture;
}

void SetEditing::setRecording(int row, const QByteArray& recording)
{
    if (!validRow(row) || m_set.cards[row].recording == recording)
        return;
    remember();
    m_set.cards[row].recording = recording;
}

void SetEditing::undo()
{
    // The snapshot is used up, so a second undo does nothing.
    if (!m_before)
        return;
    m_set = std::move(*m_before);
    m_before.reset();
    m_modified = m_modifiedBefore;
}

bool SetEditing::save(const QString& file)
{
    const QString target = file.isEmpty() ? m_file : file;
    // A failed write returns before any member changes.
    if (target.isEmpty() || !writeSetFile(m_set, target))
        return false;
    m_file = target;
    m_modified = false;
    // What was saved stays saved: undo reaches no further back than the file.
    m_before.reset();
    return true;
}

} // namespace quendo::sets
