// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one exception type of the program: a failing operation throws it with a
// number from the error catalogue and a description; the reporting procedure
// hands it to the error reporter.

#include <QString>
#include <exception>

namespace quendo {

// The error catalogue: every number the program reports, in one place.
enum ErrorNumber : int {
    ErrInvalidCall = 5,       // invalid procedure call or argument
    ErrOverflow = 6,          // a value left the 16-bit range
    ErrOutOfMemory = 7,
    ErrSubscript = 9,         // an index outside its array
    ErrTypeMismatch = 13,     // a text that is not a number
    ErrFileNotFound = 53,
    ErrFileAccess = 75,       // path or file could not be read or written
    ErrPathNotFound = 76,
    ErrInvalidPicture = 481,
    ErrDevice = 282,          // a sound or music device failed
};

// The description that goes with a catalogue number.
QString errorDescription(int number);

class QuendoError : public std::exception {
public:
    explicit QuendoError(int number, QString detail = {}, int line = 0);

    int number() const { return m_number; }
    // Catalogue text, followed by the detail when there is one.
    QString description() const;
    int line() const { return m_line; }
    const char* what() const noexcept override;

private:
    int m_number;
    QString m_detail;
    int m_line;
    std::string m_what;
};

} // namespace quendo
