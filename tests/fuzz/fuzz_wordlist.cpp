// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a word list from any bytes: every row is taken or skipped with its
// line, lines only grow, no word is empty, longer than a name or twice
// there, and never more rows than a set holds.

#include "FuzzSupport.h"
#include "cardsets/SetFile.h"
#include "cardsets/WordList.h"
#include "pictures/MotifNames.h"

#include <QCoreApplication>
#include <QSet>

using namespace quendo;
using fuzz::failed;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const sets::WordList list = sets::parseWordList(fuzz::bytesOf(data, size));
    if (list.rows.size() > sets::kMaxCards)
        failed("more rows than a set holds");
    QSet<QString> words;
    int last = 0;
    for (const sets::ListRow& r : list.rows) {
        if (r.word.isEmpty() || r.word.size() > kMotifNameLength || r.translation.size() > kMotifNameLength)
            failed("a word that cannot be a card's", r.word);
        if (cleanMotifName(r.word) != r.word)
            failed("a word with characters a card does not show", r.word);
        if (words.contains(r.word.toCaseFolded()))
            failed("a word taken twice", r.word);
        words.insert(r.word.toCaseFolded());
        if (r.line <= last)
            failed("rows out of line order");
        last = r.line;
    }
    for (const sets::SkippedRow& s : list.skipped)
        if (s.line < 1 || sets::rowProblemText(s).isEmpty())
            failed("a skipped row without its line or reason");
    return 0;
}
