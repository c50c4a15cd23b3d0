// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target shares: no Qt chatter on the terminal (damaged input
// makes the decoders warn at every run), an error reporter that turns an error
// our code did not expect into a crash the fuzzer keeps, and a check that
// aborts with a message when a property of the code under test does not hold.

#include "errors/Procedure.h"
#include "errors/QuendoError.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace quendo::fuzz {

inline void quietQt()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// A procedure that reports an error means the input reached a path that the
// reader should have refused or handled; the fuzzer is to keep that input.
class AbortReporter : public ErrorReporter {
public:
    int OnError(const QString& module, const QString& procedure, const QuendoError& error) override
    {
        std::fprintf(stderr, "unexpected error in %s.%s: %d %s\n", qPrintable(module), qPrintable(procedure),
                     error.number(), qPrintable(error.description()));
        std::abort();
    }
};

inline void reportUnexpectedErrors()
{
    static AbortReporter reporter;
    setErrorReporter(&reporter);
}

[[noreturn]] inline void failed(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "property broken: %s %s\n", what, qPrintable(detail.left(400)));
    std::abort();
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input as the file the code under test reads.
inline void writeInput(const QString& path, const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        failed("cannot write the input file");
}

} // namespace quendo::fuzz
