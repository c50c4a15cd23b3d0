// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/Commitment.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace quendo::remote {

// Place 3 with motif 12 hashes the salt followed by "3:12"; the colon keeps place 1, motif 23
// apart from place 12, motif 3.
QByteArray commitment(const QByteArray& salt, int place, int motif)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(QByteArray::number(place) + ':' + QByteArray::number(motif));
    return hash.result();
}

QByteArray newSalt()
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The salt is filled with 32-bit words from the system source, kSaltBytes / 4 of them.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return salt;
}

SealedDeal sealDeal(const QList<int>& motifs)
{
    QList<QByteArray> salts;
    // A fresh salt for each place, so two places with the same motif still get different
    // commitments.
    for (qsizetype i = 0; i < motifs.size(); ++i)
        salts.append(newSalt());
    return sealDeal(motifs, salts);
}

SealedDeal sealDeal(const QList<int>& motifs, const QList<QByteArray>& salts)
{
    SealedDeal deal;
    deal.salts = salts;
    for (qsizetype place = 0; place < motifs.size(); ++place)
        deal.commitments.append(commitment(salts.value(place), int(place), motifs[place]));
    return deal;
}

DealLedger::DealLedger(const QList<QByteArray>& commitments) : m_commitments(commitments)
{
    // At the deal each card lies at the place it was dealt to.
    for (qsizetype place = 0; place < commitments.size(); ++place)
        m_cardAt.append(int(place));
}

bool DealLedger::keeps(const Opening& opening) const
{
    // The check uses the card's dealt place, not where it lies now: after swap(2, 5), an opening
    // at place 5 is tested against commitment 2 with place 2.
    const int card = cardAt(opening.place);
    // A place off the board, or a salt of the wrong length, fails before any hashing.
    if (card < 0 || opening.salt.size() != kSaltBytes)
        return false;
    return commitment(opening.salt, card, opening.motif) == m_commitments[card];
}

void DealLedger::swap(int a, int b)
{
    // Any index out of range leaves the ledger unchanged.
    if (a >= 0 && b >= 0 && a < m_cardAt.size() && b < m_cardAt.size())
        m_cardAt.swapItemsAt(a, b);
}

} // namespace quendo::remote
