// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host's promise at the deal and every home's check of it: for each
// place, SHA-256 over a random salt, the place and the motif; a reveal opens
// one promise with its salt. A card keeps the place it was dealt to as its
// name, so promises follow the cards when a miss swaps them.

#include <QByteArray>
#include <QList>

#include "remote/Payload.h"

namespace quendo::remote {

// SHA-256 over the salt's bytes followed by the ASCII text "<place>:<motif>".
QByteArray commitment(const QByteArray& salt, int place, int motif);
// kSaltBytes from the system's random source.
QByteArray newSalt();

// What the host keeps secret until each card is shown.
struct SealedDeal {
    QList<QByteArray> salts; // by dealt place
    QList<QByteArray> commitments; // by dealt place
};
// The motif of every place in dealing order, each sealed with a new salt.
SealedDeal sealDeal(const QList<int>& motifs);
// The same with the salts given (tests, a host that resumes its game).
SealedDeal sealDeal(const QList<int>& motifs, const QList<QByteArray>& salts);

// Every home's record of the promises and of where each card lies now.
class DealLedger {
public:
    DealLedger() = default;
    explicit DealLedger(const QList<QByteArray>& commitments);
    int pieces() const { return int(m_commitments.size()); }
    // The dealt place of the card lying at place now; -1 outside the board.
    int cardAt(int place) const { return m_cardAt.value(place, -1); }
    // True when the opening keeps the promise for the card at its place.
    bool keeps(const Opening& opening) const;
    // A miss's two pieces exchanged their motifs: the cards changed places.
    void swap(int a, int b);

private:
    QList<QByteArray> m_commitments;
    QList<int> m_cardAt;
};

} // namespace quendo::remote
