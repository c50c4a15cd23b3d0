// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors/Procedure.h"

#include "errors/QuendoError.h"

#include <cstdlib>
#include <new>

namespace quendo {

namespace {

// Until the program installs its window, an error ends nothing and is skipped;
// this keeps library code usable before start-up and in tools.
class SkipReporter : public ErrorReporter {
public:
    int OnError(const QString&, const QString&, const QuendoError&) override { return Ignore; }
};

SkipReporter g_skip;
ErrorReporter* g_reporter = nullptr;

[[noreturn]] void quitProcess() { std::_Exit(0); }
EndAction g_end = quitProcess;

} // namespace

ErrorReporter& errorReporter() { return g_reporter ? *g_reporter : g_skip; }
void setErrorReporter(ErrorReporter* reporter) { g_reporter = reporter; }

void setEndAction(EndAction action) { g_end = action ? action : quitProcess; }

void endProgramNow()
{
    g_end();
    std::_Exit(0); // an end action that returns still ends the program
}

bool Procedure::run(const std::function<void()>& statement)
{
    for (;;) {
        int choice;
        try {
            statement();
            return true;
        } catch (const QuendoError& e) {
            choice = errorReporter().OnError(m_module, m_name, e);
        } catch (const std::bad_alloc&) {
            choice = errorReporter().OnError(m_module, m_name, QuendoError(ErrOutOfMemory));
        }
        switch (choice) {
        case Retry: continue;
        case Ignore: return true;
        case EndProgram: endProgramNow();
        default: return false;
        }
    }
}

bool Procedure::steps(std::initializer_list<std::function<void()>> statements)
{
    for (const auto& s : statements)
        if (!run(s))
            return false;
    return true;
}

} // namespace quendo
