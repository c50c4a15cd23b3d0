// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who may say what, as plain rules over parsed payloads: the host's referee
// takes a guest's move only from the home that holds the seat on turn, once,
// in order, while the game takes that click and the guest saw the latest
// state; a home that floods is not heard for a while. A guest's HostOrder
// takes the host's messages only from the host, each exactly once, in order.

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "remote/Payload.h"

namespace quendo::remote {

// How much one home may send: a burst, then a steady rate.
inline constexpr double kFloodBurst = 12;
inline constexpr double kFloodPerSecond = 4;

// A token bucket per sender; time in ms from any steady clock.
class FloodLimit {
public:
    bool allow(const QString& sender, qint64 nowMs);

private:
    struct Bucket {
        double tokens = kFloodBurst;
        qint64 lastMs = 0;
    };
    QHash<QString, Bucket> m_buckets;
};

class Referee {
public:
    enum class Verdict {
        Accepted,
        NotSeated,
        Flood,
        WrongGame,
        NotAMove,
        Replay,
        NotTheirSeat,
        NotOnTurn,
        Stale,
        NotOpen
    };

    // What the host's game says at this moment.
    struct Situation {
        int seatOnTurn = -1;
        quint32 hostSeq = 0; // the host's last message
        std::function<bool(int place)> takesClick;
    };

    // seatHolders: the bare address of the home that plays each seat; empty
    // for the seats played at the host.
    Referee(const QString& game, const QList<QString>& seatHolders);

    Verdict judge(const QString& sender, const Payload& payload, const Situation& now, qint64 nowMs);
    // The seats of before are played from after from now on (a home that
    // came back with a new address); before is not heard any more.
    void reseat(const QString& before, const QString& after);

private:
    QString m_game;
    QList<QString> m_holders;
    QHash<QString, quint32> m_lastSeq;
    FloodLimit m_flood;
};

class HostOrder {
public:
    enum class Verdict { Next, NotHost, WrongGame, Replay, Gap };

    explicit HostOrder(const QString& host) : m_host(host) { }
    // A deal from the host starts its game; anything else must follow the last.
    Verdict take(const QString& sender, const Payload& payload);
    QString game() const { return m_game; }
    quint32 lastSeq() const { return m_last; }

private:
    QString m_host;
    QString m_game;
    quint32 m_last = 0;
};

} // namespace quendo::remote
