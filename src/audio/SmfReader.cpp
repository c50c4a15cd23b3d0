// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/SmfReader.h"

#include <algorithm>
#include <limits>

namespace quendo {

namespace {

// Reads within [pos, end). A read past end yields 0 and sets a flag that stays set, so callers
// test bad() after each step instead of before each byte.
class Cursor {
public:
    Cursor(const QByteArray& b, qsizetype pos, qsizetype end) : m_b(b), m_pos(pos), m_end(end) {}
    bool atEnd() const { return m_pos >= m_end; }
    qsizetype pos() const { return m_pos; }
    // A negative count never fits.
    bool has(qsizetype n) const { return n >= 0 && m_end - m_pos >= n; }
    quint8 byte() { return has(1) ? static_cast<quint8>(m_b[m_pos++]) : (m_bad = true, 0); }
    quint32 be(int n)
    {
        quint32 v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | byte();
        return v;
    }
    // Seven bits per byte; a set high bit means more bytes follow. For example, 0x81 0x00 gives
    // 128. Four bytes hold at most 0x0FFFFFFF.
    quint32 varLen()
    {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i) {
            const quint8 c = byte();
            v = (v << 7) | (c & 0x7F);
            if (!(c & 0x80))
                return v;
        }
        m_bad = true; // longer than four bytes
        return 0;
    }
    void skip(qsizetype n)
    {
        if (!has(n))
            m_bad = true;
        // On overrun the position jumps to the end, so loops testing atEnd() stop.
        m_pos = has(n) ? m_pos + n : m_end;
    }
    bool bad() const { return m_bad; }

private:
    const QByteArray& m_b;
    qsizetype m_pos;
    qsizetype m_end;
    bool m_bad = false;
};

std::optional<SmfInfo> fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

// Reads one track chunk's events; false when they are damaged.
bool readTrack(Cursor c, SmfTrack& track, QList<QPair<qint64, int>>& tempos, QString& why)
{
    qint64 tick = 0;
    int status = 0;
    bool ended = false;
    while (!c.atEnd() && !ended) {
        // Delta times add up to the event's absolute tick.
        tick += c.varLen();
        quint8 b = c.byte();
        // A data byte here continues the running status.
        if (b & 0x80) {
            if (b < 0xF0)
                status = b;
        } else {
            if (!status) {
                why = QStringLiteral("running status without a status byte");
                return false;
            }
        }
        if (b == 0xFF) {
            const quint8 type = c.byte();
            const quint32 len = c.varLen();
            // A tempo event of length 3 stores microseconds per quarter note at the current tick.
            // Other meta events, and tempo events of any other length, are skipped.
            if (type == 0x2F) {
                ended = true;
                c.skip(len);
            } else if (type == 0x51 && len == 3) {
                tempos.append({tick, static_cast<int>(c.be(3))});
            } else {
                c.skip(len);
            }
            // Meta and system-exclusive events cancel running status, so a data byte right after
            // one is refused.
            status = 0;
        } else if (b == 0xF0 || b == 0xF7) {
            c.skip(c.varLen());
            status = 0;
        } else if (b >= 0xF1) {
            why = QStringLiteral("system message inside a track");
            return false;
        } else {
            const int kind = status & 0xF0;
            const int ch = status & 0x0F;
            // After a status byte, the first data byte still has to be read. Under running status,
            // b itself is that data byte.
            const quint8 d1 = (b & 0x80) ? c.byte() : b;
            quint8 d2 = 0;
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte; every other
            // channel message carries two.
            if (kind != 0xC0 && kind != 0xD0)
                d2 = c.byte();
            if ((d1 | d2) & 0x80) {
                why = QStringLiteral("data byte out of range");
                return false;
            }
            // A note-on with velocity 0 acts as a note-off, so it is not counted.
            if (kind == 0x90 && d2 > 0) {
                ++track.noteOns;
                if (!track.channels.contains(ch))
                    track.channels.append(ch);
            } else if (kind == 0xC0) {
                track.programs.append(d1);
            }
        }
        if (c.bad()) {
            why = QStringLiteral("track ends inside an event");
            return false;
        }
    }
    // A track must close with an end-of-track event, even when its chunk has bytes to spare.
    if (!ended) {
        why = QStringLiteral("track without end-of-track event");
        return false;
    }
    track.endTick = tick;
    return true;
}

} // namespace

std::optional<SmfInfo> readSmf(const QByteArray& bytes, QString* error)
{
    Cursor c(bytes, 0, bytes.size());
    if (!bytes.startsWith("MThd"))
        return fail(error, QStringLiteral("no MThd header"));
    c.skip(4);
    const quint32 headerLen = c.be(4);
    // Header bytes past the first six are skipped below.
    if (headerLen < 6 || !c.has(headerLen))
        return fail(error, QStringLiteral("short header"));
    SmfInfo info;
    info.format = static_cast<int>(c.be(2));
    const int ntracks = static_cast<int>(c.be(2));
    info.division = static_cast<int>(c.be(2));
    c.skip(headerLen - 6);
    if (info.format > 1)
        return fail(error, QStringLiteral("format %1 is not played").arg(info.format));
    // A division with its top bit set gives frame-based timing, which is refused.
    if (info.division <= 0 || (info.division & 0x8000))
        return fail(error, QStringLiteral("no ticks-per-quarter timing"));
    // Format 0 holds exactly one track.
    if (ntracks < 1 || (info.format == 0 && ntracks != 1))
        return fail(error, QStringLiteral("bad track count"));

    for (int t = 0; t < ntracks; ++t) {
        // Chunks of other kinds are allowed and skipped.
        for (;;) {
            if (!c.has(8))
                return fail(error, QStringLiteral("missing track %1").arg(t + 1));
            const qsizetype at = c.pos();
            const QByteArray id = bytes.mid(at, 4);
            c.skip(4);
            const quint32 len = c.be(4);
            if (!c.has(len))
                return fail(error, QStringLiteral("chunk longer than the file"));
            if (id == "MTrk") {
                SmfTrack track;
                QString why;
                // The track's cursor is bounded by its chunk, so damage inside the chunk cannot
                // read into the next one. The outer cursor then steps over the chunk.
                if (!readTrack(Cursor(bytes, c.pos(), c.pos() + len), track, info.tempos, why))
                    return fail(error, QStringLiteral("track %1: %2").arg(t + 1).arg(why));
                info.tracks.append(track);
                info.lengthTicks = std::max(info.lengthTicks, track.endTick);
                c.skip(len);
                break;
            }
            c.skip(len);
        }
    }
    // Tempo events of all tracks are merged by tick. Events at equal ticks keep their reading
    // order, so in ticksToMs the later one applies.
    std::stable_sort(info.tempos.begin(), info.tempos.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    info.lengthMs = ticksToMs(info, info.lengthTicks);
    if (error)
        error->clear();
    return info;
}

qint64 ticksToMs(const SmfInfo& info, qint64 tick)
{
    double us = 0;
    qint64 from = 0;
    int tempo = 500000; // 120 beats a minute until the first tempo event
    for (const auto& [at, value] : info.tempos) {
        // Each stretch adds ticks × tempo / division microseconds. For example, 960 ticks at
        // 500000 with division 480 give 1000000 µs, which is 1000 ms.
        if (at >= tick)
            break;
        us += static_cast<double>(at - from) * tempo / info.division;
        from = at;
        tempo = value;
    }
    us += static_cast<double>(tick - from) * tempo / info.division;
    // A damaged file may declare more time than a 64-bit count of milliseconds holds.
    const double ms = us / 1000.0 + 0.5;
    return ms < 9.0e18 ? static_cast<qint64>(ms) : std::numeric_limits<qint64>::max();
}

} // namespace quendo
