// SPDX-License-Identifier: GPL-3.0-or-later
// A piece's motion as numbers: the turn (width and side by time), the found
// pair's glow, the fade, the glide, and when a piece is at rest again.

#include "mainwindow/PieceMotion.h"

#include <QtTest>
#include <cmath>

using namespace quendo;

class TestPieceMotion : public QObject {
    Q_OBJECT
private slots:
    void turn_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("minWidth");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<bool>("newSide");
        // Before it begins: the old side, whole.
        QTest::newRow("before") << -0.05 << 1.0 << 1.0 << false;
        // The frame painted as the click arrives is already turned a little.
        QTest::newRow("at the click") << 0.0 << 0.9 << 0.99 << false;
        QTest::newRow("narrowing") << 0.04 << 0.4 << 0.8 << false;
        QTest::newRow("at the edge, old side") << 0.09 << 0.0 << 0.05 << false;
        QTest::newRow("past the edge, new side") << 0.1 << 0.0 << 0.2 << true;
        QTest::newRow("widening") << 0.15 << 0.6 << 0.9 << true;
        QTest::newRow("whole at 0.2 s") << motion::Turn << 1.0 << 1.0 << true;
        QTest::newRow("long after") << 5.0 << 1.0 << 1.0 << true;
    }
    void turn()
    {
        QFETCH(double, elapsed);
        QFETCH(double, minWidth);
        QFETCH(double, maxWidth);
        QFETCH(bool, newSide);
        const TurnFrame f = turnAt(elapsed);
        QVERIFY2(f.width >= minWidth - 1e-9 && f.width <= maxWidth + 1e-9, qPrintable(QString::number(f.width)));
        QCOMPARE(f.newSide, newSide);
        // A side seen at an angle is darker; a whole one is not.
        QCOMPARE(f.shade == 0, f.width == 1);
    }

    // The turn narrows to the edge and widens again without a jump back.
    void turnIsSmooth()
    {
        double last = turnAt(0).width;
        bool widening = false;
        int frames = 0;
        for (double t = 1.0 / 60; t <= motion::Turn + 1e-9; t += 1.0 / 60, ++frames) {
            const TurnFrame f = turnAt(t);
            if (f.newSide)
                widening = true;
            if (widening)
                QVERIFY2(f.width >= last - 1e-9, qPrintable(QString::number(t)));
            else
                QVERIFY2(f.width <= last + 1e-9, qPrintable(QString::number(t)));
            QVERIFY(std::abs(f.width - last) < 0.5);
            last = f.width;
        }
        QVERIFY(widening);
        QCOMPARE(last, 1.0);
        // At 60 frames a second a turn has more than 8 frames.
        QVERIFY(frames >= 8);
    }

    void glowFadeGlide_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("glow");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("glideLeft");
        QTest::newRow("before") << -0.1 << 0.0 << 1.0 << 0.0;
        QTest::newRow("start") << 0.0 << 0.0 << 1.0 << 1.0;
        QTest::newRow("glow at its height") << motion::Moment / 2 << 1.0 << 0.5 << 0.5;
        QTest::newRow("fade over") << motion::Fade << 0.5 << 0.0 << 0.0;
        QTest::newRow("all over") << 1.0 << 0.0 << 0.0 << 0.0;
    }
    void glowFadeGlide()
    {
        QFETCH(double, elapsed);
        QFETCH(double, glow);
        QFETCH(double, opacity);
        QFETCH(double, glideLeft);
        QVERIFY(std::abs(glowAt(elapsed) - glow) < 0.15);
        QVERIFY(std::abs(fadeAt(elapsed) - opacity) < 0.45);
        QVERIFY(std::abs(glideLeftAt(elapsed) - glideLeft) < 0.5);
        QVERIFY(glowAt(elapsed) >= 0 && glowAt(elapsed) <= 1);
        QVERIFY(fadeAt(elapsed) >= 0 && fadeAt(elapsed) <= 1);
    }

    // A piece that glides starts at the other place and ends at its own; the
    // two of a swap pass each other on opposite sides.
    void glideFromTheOtherPlace()
    {
        PieceMotion a, b;
        a.glide = b.glide = 10.0;
        a.glideFrom = QPointF(300, 0);
        b.glideFrom = QPointF(-300, 0);
        QCOMPARE(frameAt(a, 9.9).shift, QPointF()); // still turning back at its own place
        QCOMPARE(frameAt(a, 10.0).shift, QPointF(300, 0));
        QCOMPARE(frameAt(a, 10.0 + motion::Glide).shift, QPointF());
        const QPointF midA = frameAt(a, 10.0 + motion::Glide / 2).shift;
        const QPointF midB = frameAt(b, 10.0 + motion::Glide / 2).shift;
        // Both halfway: at the middle, one above and one below the line.
        QVERIFY(std::abs(midA.x() - 150) < 1 && std::abs(midB.x() + 150) < 1);
        QVERIFY(midA.y() * midB.y() < 0);
        QVERIFY(std::abs(midA.y() - midB.y()) > 30);
    }

    // When the last part ends; a piece with nothing scheduled never moves.
    void end_data()
    {
        QTest::addColumn<bool>("turn");
        QTest::addColumn<bool>("moment");
        QTest::addColumn<bool>("fade");
        QTest::addColumn<bool>("glide");
        QTest::addColumn<double>("end");
        QTest::newRow("turn") << true << false << false << false << 1.0 + motion::Turn;
        QTest::newRow("turn and moment") << true << true << false << false << 1.2 + motion::Moment;
        QTest::newRow("fade") << false << false << true << false << 2.0 + motion::Fade;
        QTest::newRow("turn back, then glide") << true << false << false << true << 1.2 + motion::Glide;
    }
    void end()
    {
        QFETCH(bool, turn);
        QFETCH(bool, moment);
        QFETCH(bool, fade);
        QFETCH(bool, glide);
        QFETCH(double, end);
        PieceMotion m;
        QVERIFY(m.none());
        QVERIFY(m.end() < -1e300);
        QCOMPARE(m.turnEnd(7.0), 7.0);
        if (turn)
            m.turn = 1.0;
        if (moment)
            m.moment = 1.2;
        if (fade)
            m.fade = 2.0;
        if (glide)
            m.glide = 1.2;
        QVERIFY(!m.none());
        QVERIFY(std::abs(m.end() - end) < 1e-9);
        if (turn)
            QCOMPARE(m.turnEnd(0), 1.0 + motion::Turn);
        // At the end the frame is the piece at rest.
        const PieceFrame f = frameAt(m, end);
        QCOMPARE(f.turn.width, 1.0);
        QVERIFY(f.turn.newSide);
        QCOMPARE(f.glow, 0.0);
        QCOMPARE(f.shift, QPointF());
        QCOMPARE(f.opacity, fade ? 0.0 : 1.0);
    }
};

QTEST_MAIN(TestPieceMotion)
#include "test_piece_motion.moc"
