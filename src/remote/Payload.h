// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's messages as plain values, and their one XML form inside a room
// message (docs/REMOTE.md). Parsing checks everything that can be checked
// without the game: size, known elements and attributes only, numbers in
// range, exactly one action; the rest (the sender, the seat on turn, the
// order) is the Referee's and the Ledger's.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace quendo::remote {

inline constexpr qsizetype kMaxPayloadBytes = 4096;
inline constexpr int kMaxSeats = 4;
inline constexpr int kMinPieces = 2;
inline constexpr int kMaxPieces = 76;
inline constexpr int kMaxMotif = 38;
inline constexpr int kSaltBytes = 16;
inline constexpr int kCommitmentBytes = 32; // SHA-256
inline constexpr int kMaxGameIdLength = 32;
inline constexpr int kMaxNameLength = 32;
inline constexpr int kMaxJidLength = 96;
inline constexpr int kMaxDisplayMs = 60000;
inline constexpr int kMaxTheme = 99;
// The theme of a deal whose faces are the host's own set (SharedSet).
inline constexpr int kSetTheme = 99;
inline constexpr int kMaxSetUrlLength = 256;
// The largest set file a guest fetches; a set of 500 cards with pictures and
// short recordings is well within it.
inline constexpr qint64 kMaxSharedSetBytes = 64 << 20;
// As many cards as a set file may hold.
inline constexpr int kMaxSetCards = 500;

enum class Action { Deal, Move, Reveal, End, Pause, Resume, Stop, Decline };

struct SeatInfo {
    QString jid; // bare address of the home that plays it
    QString name; // as its player is shown
    bool computer = false;
    friend bool operator==(const SeatInfo&, const SeatInfo&) = default;
};

struct DealRules {
    int pieces = 0;
    int theme = 1;
    int displayMs = 0;
    bool removeFound = true;
    bool swapMisses = false;
    int first = 0; // the seat on turn first
    friend bool operator==(const DealRules&, const DealRules&) = default;
};

// A face shown with what opens its commitment.
struct Opening {
    int place = -1;
    int motif = 0;
    QByteArray salt; // kSaltBytes
    friend bool operator==(const Opening&, const Opening&) = default;
};

// Why a game stopped or paused, as the messages name it.
enum class Reason { None, Commitment, Left, Host, Other };

// The host's own set of cards, put on its server's upload service for the
// guests of a deal of theme kSetTheme. Empty (no url) in a deal of built-in cards.
struct SharedSet {
    QString url; // where every guest fetches the file
    QByteArray sha256; // of the file's bytes
    qint64 size = 0; // of the file, in bytes
    QList<int> cards; // the set's card (0..) that motif 1, 2 … shows, one per pair
    bool isEmpty() const { return url.isEmpty(); }
    friend bool operator==(const SharedSet&, const SharedSet&) = default;
};

// Why a guest could not play the host's set (its <decline>).
enum class SetProblem { None, Address, Fetch, Size, Hash, File };

struct Payload {
    QString game; // the game's id
    quint32 seq = 0; // the sender's sequence number, from 1
    Action action = Action::Pause;

    // Deal
    DealRules rules;
    QList<SeatInfo> seats;
    QList<QByteArray> commitments; // one per place, kCommitmentBytes each
    SharedSet set; // the host's own set, when the deal's theme is kSetTheme
    // Move (a guest's request) and Reveal (the host's accepted move)
    int seat = -1;
    int place = -1;
    quint32 after = 0; // Move: the last host message its sender had seen
    Opening opening; // Reveal
    // End: every face not revealed yet
    QList<Opening> openings;
    // Pause and Stop
    Reason reason = Reason::None;
    // Decline: a guest could not play the deal's set
    SetProblem problem = SetProblem::None;

    friend bool operator==(const Payload&, const Payload&) = default;
};

// A name a seat may be shown by: 1 to 32 characters, no control characters;
// whatever it holds is shown as plain text.
bool validSeatName(const QString& name);

// The payload element, or nothing with why in plain words.
std::optional<Payload> parsePayload(const QByteArray& bytes, QString* why = nullptr);
// The element's text; empty when the payload is not one parsePayload would
// accept (a value out of range, or larger than kMaxPayloadBytes).
QByteArray serializePayload(const Payload& payload);

// A player's name as another home announced it, checked as a seat's name in
// a deal (1 to kMaxNameLength characters, no control characters; spaces at
// either end dropped): the name, or empty when it cannot be shown.
QString shownName(const QString& announced);

// Whether a guest fetches a shared set from this address: http or https on
// the host's server (its domain or a name under it, hostDomain), plain http
// only on this machine's loopback; no user, no fragment.
bool setAddressAllowed(const QString& url, const QString& hostDomain);

} // namespace quendo::remote
