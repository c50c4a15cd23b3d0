// SPDX-License-Identifier: GPL-3.0-or-later
// Word cards: every name of every built-in theme, in every language, fits
// the cards of every board size on a small and on a large, dense screen;
// long words wrap or shrink; a drawn card shows its writing inside its edge.

#include "app/Startup.h"
#include "game/Board.h"
#include "game/Themes.h"
#include "pictures/CardSet.h"
#include "pictures/MotifNames.h"
#include "pictures/WordCard.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>
#include <map>
#include <set>

using namespace quendo;

class TestWordCard : public QObject {
    Q_OBJECT
private slots:
    void everyNameFitsEveryCard_data();
    void everyNameFitsEveryCard();
    void longWordsWrapOrShrink_data();
    void longWordsWrapOrShrink();
    void drawnCardShowsItsWriting();
};

void TestWordCard::everyNameFitsEveryCard_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("ratio");
    QTest::newRow("800 x 600") << QSize(800, 600) << 1.0;
    // 3840 x 2160 device pixels at 2x: a window of 1920 x 1080.
    QTest::newRow("3840 x 2160 at 2x") << QSize(1920, 1080) << 2.0;
}

void TestWordCard::everyNameFitsEveryCard()
{
    QFETCH(QSize, screen);
    QFETCH(double, ratio);
    QVERIFY2(motifNameTable().error.isEmpty(), qPrintable(motifNameTable().error));
    const int sizes = maxBoardSizeFor(screen.width());
    // The cards each theme shows on this screen, classic and fitting the screen.
    std::map<int, std::set<std::pair<int, int>>> cards;
    for (int theme = 1; theme <= kThemeCount; ++theme)
        for (int size = 0; size < sizes; ++size)
            for (bool big : {false, true}) {
                const QSize cell = cellSizeFor(shownStripSize(theme, size, screen, themeInfo(theme)->strip, big));
                cards[theme].insert({cell.width(), cell.height()});
            }
    int checked = 0;
    double smallest = 1e9;
    for (const auto& [theme, sizesOfTheme] : cards)
        for (const auto& [w, h] : sizesOfTheme)
            for (int motif = 1; motif <= kMotifCount; ++motif)
                for (int lang : kMotifNameLanguages) {
                    const QString name = builtInMotifName(theme, motif, lang);
                    const WordLayout l = fitWord(name, wordBox(QSizeF(w, h)).size());
                    QVERIFY2(l.fits, qPrintable(QStringLiteral("theme %1, %2 x %3: \"%4\"").arg(theme).arg(w).arg(h).arg(name)));
                    smallest = std::min(smallest, l.pixelSize);
                    ++checked;
                }
    QVERIFY(checked >= kThemeCount * kMotifCount * 5);
    QVERIFY(smallest >= kMinWordPixels);
    qInfo("%d names on their cards at %gx, the smallest writing %g pixels", checked, ratio, smallest);
}

void TestWordCard::longWordsWrapOrShrink_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<int>("minLines");
    QTest::addColumn<int>("maxLines");
    QTest::newRow("short word, one line") << QStringLiteral("Ball") << QSizeF(80, 60) << 1 << 1;
    QTest::newRow("three words wrap") << QStringLiteral("cucciolo di dinosauro nell'uovo") << QSizeF(60, 60) << 2 << 5;
    QTest::newRow("hyphen breaks") << QStringLiteral("Tyrannosaurus-Rex-Knochen") << QSizeF(50, 50) << 2 << 3;
    QTest::newRow("one long word shrinks") << QStringLiteral("Schildkrötenpanzer") << QSizeF(90, 40) << 1 << 1;
    QTest::newRow("too long for any size: hyphenated")
        << QStringLiteral("Höchstgeschwindigkeit 30") << QSizeF(58, 58) << 2 << 5;
}

void TestWordCard::longWordsWrapOrShrink()
{
    QFETCH(QString, word);
    QFETCH(QSizeF, box);
    QFETCH(int, minLines);
    QFETCH(int, maxLines);
    const WordLayout l = fitWord(word, box);
    QVERIFY(l.fits);
    QVERIFY2(l.lines.size() >= minLines && l.lines.size() <= maxLines, qPrintable(l.lines.join(QLatin1Char('|'))));
    const QFontMetricsF fm(wordFont(l.pixelSize));
    for (const QString& line : l.lines)
        QVERIFY2(fm.horizontalAdvance(line) <= box.width(), qPrintable(line));
    QVERIFY(l.lines.size() * fm.lineSpacing() - fm.leading() <= box.height());
    // Nothing of the word is lost in the breaking, nor moved.
    const auto letters = [](QString t) { return t.remove(QLatin1Char(' ')).remove(QLatin1Char('-')); };
    QCOMPARE(letters(l.lines.join(QString())), letters(word));
    // A larger box never gives smaller writing (of whole words: a word is
    // broken only where whole words fit no size, even at larger letters).
    const WordLayout larger = fitWord(word, box * 2);
    QVERIFY(larger.fits);
    if (l.lines.join(QString()).count(QLatin1Char('-')) == word.count(QLatin1Char('-')))
        QVERIFY(larger.pixelSize >= l.pixelSize);
}

void TestWordCard::drawnCardShowsItsWriting()
{
    const CardLook look;
    for (qreal ratio : {1.0, 2.0}) {
        const QPixmap pm = drawWordCard(QStringLiteral("Ball"), QSize(70, 70), ratio, look);
        QCOMPARE(pm.deviceIndependentSize().toSize(), QSize(70, 70));
        const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        // Ink in the middle third, none outside the card's edge in the corners.
        int ink = 0;
        const int w = img.width(), h = img.height();
        for (int y = h / 3; y < 2 * h / 3; ++y)
            for (int x = 0; x < w; ++x)
                if (qGray(img.pixel(x, y)) < 100 && qAlpha(img.pixel(x, y)) > 200)
                    ++ink;
        QVERIFY2(ink > w * h / 200, qPrintable(QString::number(ink)));
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
        const QPixmap sound = drawSoundCard(QSize(70, 70), ratio, look);
        const QImage s = sound.toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(qGray(s.pixel(s.width() * 3 / 10, s.height() / 2)) < 100); // the loudspeaker's body
    }
}

QTEST_MAIN(TestWordCard)
#include "test_word_card.moc"
