// SPDX-License-Identifier: GPL-3.0-or-later
// The error convention: what a procedure does after each answer of the reporter.

#include "support/Fakes.h"

#include <QtTest>

using namespace quendo;
using namespace quendo::test;

class TestProcedure : public QObject {
    Q_OBJECT
private slots:
    // Each test makes the end action throw ProgramEnded, so an EndProgram answer becomes an
    // exception that a test can catch. cleanup clears it again after every test.
    void init() { setEndAction(throwProgramEnded); }
    void cleanup() { setEndAction(nullptr); }

    // Going by the row names, answer 0 means retry, 1 means ignore and 2 means cancel. In the
    // trace, "a!" marks a run of the first statement that threw.
    void answers_data()
    {
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<int>("failures");     // how often the first statement fails before it works
        QTest::addColumn<QStringList>("trace"); // what ran, in order
        QTest::addColumn<bool>("completed");
        QTest::addColumn<int>("reports");

        // Two failures answered by two retries run the first statement three times. The third run
        // works, "b" follows, and each failure adds one report.
        QTest::newRow("retry until it works") << QList<int>{0, 0} << 2 << QStringList{"a!", "a!", "a", "b"} << true << 2;
        QTest::newRow("ignore goes on with the next") << QList<int>{1} << 5 << QStringList{"a!", "b"} << true << 1;
        QTest::newRow("cancel leaves") << QList<int>{2} << 5 << QStringList{"a!"} << false << 1;
        // An answer that is none of the known ones leaves the procedure the same way cancel does,
        // and steps returns false.
        QTest::newRow("unknown answer leaves") << QList<int>{7} << 5 << QStringList{"a!"} << false << 1;
        QTest::newRow("retry then ignore") << QList<int>{0, 1} << 5 << QStringList{"a!", "a!", "b"} << true << 2;
        QTest::newRow("no error, no report") << QList<int>{} << 0 << QStringList{"a", "b"} << true << 0;
    }
    void answers()
    {
        QFETCH(QList<int>, choices);
        QFETCH(int, failures);
        QFETCH(QStringList, trace);
        QFETCH(bool, completed);
        QFETCH(int, reports);

        ScriptedReporter reporter({choices.begin(), choices.end()}, Leave);
        QStringList ran;
        int left = failures;
        Procedure p{"frmQuendo", "Form_Load"};
        // The lambdas run in order, and a thrown QuendoError goes to the reporter. Its answer
        // decides whether the same step runs again, the next step starts, or steps returns false.
        const bool done = p.steps({
            [&] {
                // Post-decrement: with failures set to 2, the first two calls throw and the third
                // one works.
                if (left-- > 0) {
                    ran << "a!";
                    throw QuendoError(ErrTypeMismatch);
                }
                ran << "a";
            },
            [&] { ran << "b"; },
        });
        QCOMPARE(ran, trace);
        QCOMPARE(done, completed);
        QCOMPARE(reporter.reports.size(), reports);
        for (const Report& r : reporter.reports) {
            QCOMPARE(r.module, QString("frmQuendo"));
            QCOMPARE(r.procedure, QString("Form_Load"));
            QCOMPARE(r.number, int(ErrTypeMismatch));
        }
    }

    void endStopsAtOnce()
    {
        ScriptedReporter reporter({EndProgram});
        bool second = false;
        Procedure p{"Allgemein", "Main"};
        // EndProgram makes steps throw ProgramEnded at once, so the second step never runs.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, p.steps({[] { throw QuendoError(ErrOverflow); }, [&] { second = true; }}));
        QVERIFY(!second);
    }

    void outOfMemoryIsReportedToo()
    {
        ScriptedReporter reporter({Ignore});
        Procedure p{"frmQuendo", "Init"};
        // A std::bad_alloc is reported as ErrOutOfMemory. After the Ignore answer, run returns
        // true.
        QVERIFY(p.run([] { throw std::bad_alloc(); }));
        QCOMPARE(reporter.reports.value(0).number, int(ErrOutOfMemory));
    }

    void descriptionCarriesDetail()
    {
        // Detail text follows the description after a colon. An unknown error number gets the
        // generic application-defined text.
        QCOMPARE(QuendoError(ErrTypeMismatch, "abc").description(), QString("Type mismatch: abc"));
        QCOMPARE(QuendoError(ErrOverflow).description(), QString("Overflow"));
        QCOMPARE(QuendoError(99999).description(), QString("Application-defined or object-defined error"));
    }
};

QTEST_GUILESS_MAIN(TestProcedure)
#include "test_procedure.moc"
