// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The set editor's work as plain values: the set being made, its changes one
// by one, the last of them undone, and whether anything is unsaved. The
// window only shows the cards and forwards what the player does.

#include "cardsets/SetFile.h"

#include <QImage>
#include <QString>
#include <optional>

namespace quendo::sets {

class SetEditing {
public:
    // A new set of no cards, or the set of a file as read.
    explicit SetEditing(CardSet set = {}, QString file = {});

    const CardSet& set() const { return m_set; }
    QString file() const { return m_file; }
    bool modified() const { return m_modified; }
    bool canUndo() const { return m_before.has_value(); }

    // Each change can be undone until the next one.
    void setName(const QString& name);
    void setLanguages(const QString& words, const QString& translations);
    // A card at `row` (appended for a row beyond the last); the row it got.
    int insertCard(int row, const Card& card);
    // Cards for pictures (already cut by cardPicture), each named by its word; one change for all.
    void appendCards(const QList<Card>& cards);
    void removeCard(int row);
    // Moves a card one place up (-1) or down (+1); false where it cannot.
    bool moveCard(int row, int by);
    void setWord(int row, const QString& word);
    void setTranslation(int row, const QString& translation);
    void setPicture(int row, const QByteArray& picture);
    void setRecording(int row, const QByteArray& recording);
    void undo();

    // What keeps the set from being saved (too few cards, an empty card …), or Problem::None.
    ReadResult check() const { return checkSet(m_set); }
    // Writes the set whole to `file` (the set's file when empty); false leaves everything as it was.
    bool save(const QString& file = {});

private:
    void remember();
    bool validRow(int row) const { return row >= 0 && row < m_set.cards.size(); }

    CardSet m_set;
    QString m_file;
    std::optional<CardSet> m_before;
    bool m_modified = false;
    bool m_modifiedBefore = false;
};

} // namespace quendo::sets
