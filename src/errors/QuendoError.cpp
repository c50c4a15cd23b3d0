// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors/QuendoError.h"

namespace quendo {

QString errorDescription(int number)
{
    switch (number) {
    // Any number outside the catalogue gets the generic application-defined text, so every number
    // has some description.
    case ErrInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrOverflow: return QStringLiteral("Overflow");
    case ErrOutOfMemory: return QStringLiteral("Out of memory");
    case ErrSubscript: return QStringLiteral("Subscript out of range");
    case ErrTypeMismatch: return QStringLiteral("Type mismatch");
    case ErrFileNotFound: return QStringLiteral("File not found");
    case ErrFileAccess: return QStringLiteral("Path/File access error");
    case ErrPathNotFound: return QStringLiteral("Path not found");
    case ErrInvalidPicture: return QStringLiteral("Invalid picture");
    case ErrDevice: return QStringLiteral("Device error");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

// m_what is declared after m_number and m_detail, so both are already set when description() runs
// here; what() then reuses this narrow copy for as long as the error lives.
QuendoError::QuendoError(int number, QString detail, int line)
    : m_number(number), m_detail(std::move(detail)), m_line(line),
      m_what(description().toStdString())
{
}

QString QuendoError::description() const
{
    const QString base = errorDescription(m_number);
    // For example, number 53 with detail "a.wav" gives "File not found: a.wav".
    return m_detail.isEmpty() ? base : base + QStringLiteral(": ") + m_detail;
}

const char* QuendoError::what() const noexcept { return m_what.c_str(); }

} // namespace quendo
