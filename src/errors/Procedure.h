// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error-handling convention. A reporting procedure runs its statements
// through one Procedure; when a statement throws, the error reporter is asked
// and the answer decides: 0 run the statement again, 1 go on with the next,
// 3 end the program at once, anything else leave the procedure.
//
//   Procedure p{"frmQuendo", "Form_Load"};
//   if (!p.run([&] { step1(); })) return;
//   if (!p.run([&] { step2(); })) return;

#include <QString>
#include <functional>
#include <initializer_list>

namespace quendo {

class QuendoError;

enum ErrorChoice : int { Retry = 0, Ignore = 1, Leave = 2, EndProgram = 3 };

// Whatever answers OnError: the Trapwell window in the program, a script in tests.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual int OnError(const QString& module, const QString& procedure, const QuendoError& error) = 0;
};

// The reporter used by every procedure; the program installs the Trapwell window.
ErrorReporter& errorReporter();
void setErrorReporter(ErrorReporter* reporter);

// How choice 3 ends the program: at once, without any shutdown work. Tests
// replace it with something that throws.
using EndAction = void (*)();
void setEndAction(EndAction action);
[[noreturn]] void endProgramNow();

class Procedure {
public:
    Procedure(QString module, QString name) : m_module(std::move(module)), m_name(std::move(name)) {}

    // Runs one statement under the convention; false means: leave the procedure.
    bool run(const std::function<void()>& statement);
    // Runs statements in order; false as soon as one says leave.
    bool steps(std::initializer_list<std::function<void()>> statements);

    const QString& module() const { return m_module; }
    const QString& name() const { return m_name; }

private:
    QString m_module;
    QString m_name;
};

} // namespace quendo
