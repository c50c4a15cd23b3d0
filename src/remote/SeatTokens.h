// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seats given by link (docs/REMOTE.md, "A seat by link"): the host makes a
// one-time token for each link; a page that has the link asks for a seat
// with it in a direct message. SeatTokens is the host's book of them, plain
// rules without a network: a token is good for one seat of one game, for a
// day; the same token from a new address re-seats it while the seat's last
// address is gone (a phone that logged in anew).

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace quendo::remote {

inline constexpr int kTokenBytes = 16; // 128 random bits
inline constexpr qint64 kTokenSeconds = 24 * 60 * 60;
// A seat request is a few hundred bytes; anything larger is refused unread.
inline constexpr qsizetype kMaxSeatRequestBytes = 1024;

enum class SeatAnswer { Ok, Used, Wrong, Expired, Full };
// The answer's word in <seat-answer result="…"/>.
QLatin1String seatAnswerName(SeatAnswer answer);

// What a page asks with.
struct SeatRequest {
    QString token;
    QString name;
};
// The request element <seat xmlns token name/>, or nothing with why: only
// those two attributes, nothing inside, the name (trimmed) one a deal may carry.
std::optional<SeatRequest> parseSeatRequest(const QByteArray& bytes, QString* why = nullptr);
QByteArray seatRequestText(const SeatRequest& request);
// <seat-answer xmlns result/>, and its reading (nothing for anything else).
QByteArray seatAnswerText(SeatAnswer answer);
std::optional<SeatAnswer> parseSeatAnswer(const QByteArray& bytes);

class SeatTokens {
public:
    // random fills its argument; by default the system's generator.
    explicit SeatTokens(std::function<void(QByteArray&)> random = {});

    // A new token for one seat of game, base64url without padding.
    QString issue(const QString& game, qint64 nowSecs);

    struct Grant {
        SeatAnswer answer = SeatAnswer::Wrong;
        QString replaced; // Ok: the address that held the seat before (a re-seat), else empty
    };
    // Someone at address (bare) asks for a seat of game with token. seatFree:
    // the game still has a seat for a newcomer; present: whether an address
    // is in the room now.
    Grant redeem(const QString& token, const QString& game, const QString& address, qint64 nowSecs, bool seatFree,
                 const std::function<bool(const QString&)>& present);
    // The game is over for good: its tokens are refused from now on.
    void endGame(const QString& game);
    // Tokens of game issued but not taken yet (seats the host still waits for).
    int waiting(const QString& game) const;
    // The address that holds the seat of token (empty: none yet).
    QString holder(const QString& token) const;

private:
    struct Entry {
        QByteArray secret; // kTokenBytes
        QString game;
        qint64 issuedAt = 0;
        QString holder; // bare address, once taken
    };
    // The entry whose secret equals token's, looked for in time that does not
    // depend on where they differ; nullptr for none.
    Entry* find(const QString& token);

    std::function<void(QByteArray&)> m_random;
    QList<Entry> m_entries;
    QList<QString> m_ended;
};

} // namespace quendo::remote
