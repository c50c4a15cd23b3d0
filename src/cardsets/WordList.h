// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Word lists made elsewhere as cards: a spreadsheet's CSV or TSV (the first
// two columns are word and translation), or a deck exported as notes in plain
// text with its "#separator:" and "#html:" lines. Any bytes are read in one
// pass: a row that cannot be used is named with its line and skipped, the
// rest is taken.

#include "cardsets/SetFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quendo::sets {

enum class RowProblem {
    NoWord, // the first column is empty
    TooLong, // a word of more than the game shows, or a line beyond any word list's
    BinaryData, // control characters that no text has
    BrokenQuoting, // a quoted field that never closes
    Duplicate, // the same word as an earlier row
    SetFull, // beyond the most cards a set holds
};

struct ListRow {
    int line = 0; // 1.., the row's first line
    QString word;
    QString translation;
};

struct SkippedRow {
    int line = 0;
    RowProblem problem = RowProblem::NoWord;
    int sameAs = 0; // Duplicate: the line of the first
};

enum class TextEncoding { Utf8, Utf16, Windows1252 };

struct WordList {
    QList<ListRow> rows;
    QList<SkippedRow> skipped;
    TextEncoding encoding = TextEncoding::Utf8;
    QChar separator; // the columns' separator found or declared
    int headerLine = 0; // the line taken for a header and skipped, 0 for none
    bool deckExport = false; // with the header lines of a deck's plain-text export
};

// The longest field a word list may have: a word or a short phrase, with room for markup.
inline constexpr int kMaxFieldChars = 2000;

// The text of the bytes: UTF-8 or UTF-16 by their byte-order mark, else
// UTF-8 when they are valid UTF-8, else Windows-1252.
QString decodeWordList(const QByteArray& bytes, TextEncoding* encoding = nullptr);

// The cards of a word list; at most `room` rows are taken (the rest are
// skipped as SetFull). Swapped, the second column is the word and the first its translation.
WordList parseWordList(const QByteArray& bytes, bool swapped = false, int room = kMaxCards);

// A field written as HTML as plain text: tags dropped (a line break a
// blank), entities decoded, [sound:…] references removed.
QString htmlToText(const QString& html);

// English description of a skipped row (the command line).
QString rowProblemText(const SkippedRow& row);

} // namespace quendo::sets
