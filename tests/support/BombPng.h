// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A decompression bomb for tests and tools: a PNG of a few kilobytes whose
// header declares a huge grey picture. Only the first rows are in the file, so
// writing it is quick; a reader that trusts the header reserves the whole
// picture before it finds out.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace quendo::test {

inline quint32 pngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

inline QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray out(4, '\0');
    qToBigEndian(static_cast<quint32>(data.size()), out.data());
    const QByteArray body = QByteArray(type, 4) + data;
    out += body;
    QByteArray crc(4, '\0');
    qToBigEndian(pngCrc(body), crc.data());
    return out + crc;
}

// The PNG bytes: width x height 8-bit grey, `rows` rows of zeros present.
inline QByteArray bombPng(quint32 width = 30000, quint32 height = 30000, int rows = 64)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian(width, ihdr.data());
    qToBigEndian(height, ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 0; // grey
    const QByteArray raw(static_cast<qsizetype>(rows) * (1 + static_cast<qsizetype>(width)), '\0');
    const QByteArray zlib = qCompress(raw, 9).mid(4); // qCompress puts the length in front
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", zlib)
           + pngChunk("IEND", {});
}

inline bool writeBombPng(const QString& path, quint32 width = 30000, quint32 height = 30000)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bombPng(width, height)) > 0;
}

} // namespace quendo::test
