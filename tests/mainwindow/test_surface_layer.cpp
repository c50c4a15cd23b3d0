// SPDX-License-Identifier: GPL-3.0-or-later
// The board surface's layers: what a painter draws on one is drawn again the
// same, clipped or whole, and the pictures are kept shared with their owners
// (a QPicture would keep each one as a PNG file and decode it at every paint).

#include "mainwindow/SurfaceLayer.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace quendo;

namespace {

// A picture with something in every corner, so a stretched or tiled copy shows its position.
QImage pattern(QSize size, QColor a, QColor b)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(a);
    QPainter p(&image);
    p.fillRect(QRect(QPoint(0, 0), size / 2), b);
    p.fillRect(QRect(QPoint(size.width() / 2, size.height() / 2), size / 2), b);
    return image;
}

// What the board paints: a stretched background with smooth scaling, tiles,
// pictures at places, a rectangle, half transparent and moved.
void paintBoard(QPainter& p, const QImage& background, const QPixmap& tile, const QPixmap& cell)
{
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, 160, 120), background);
    p.restore();
    p.drawTiledPixmap(QRect(160, 0, 40, 120), tile);
    for (int i = 0; i < 3; ++i)
        p.drawPixmap(QRect(10 + 50 * i, 60, 30, 30), cell);
    p.save();
    p.translate(5, 5);
    p.setOpacity(0.5);
    p.setBrush(Qt::yellow);
    p.setPen(Qt::NoPen);
    p.drawRect(QRect(100, 10, 40, 30));
    p.restore();
}

int largestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

} // namespace

class TestSurfaceLayer : public QObject {
    Q_OBJECT
private slots:
    void drawsAgainWhatWasDrawn_data()
    {
        QTest::addColumn<QRect>("clip");
        QTest::newRow("whole") << QRect();
        QTest::newRow("a piece's place") << QRect(55, 55, 40, 40);
        QTest::newRow("across background and tiles") << QRect(150, 20, 30, 90);
    }
    void drawsAgainWhatWasDrawn()
    {
        QFETCH(QRect, clip);
        const QImage background = pattern(QSize(52, 48), Qt::darkBlue, Qt::white);
        const QPixmap tile = QPixmap::fromImage(pattern(QSize(9, 9), Qt::red, Qt::green));
        const QPixmap cell = QPixmap::fromImage(pattern(QSize(30, 30), Qt::black, Qt::magenta));

        QImage direct(200, 120, QImage::Format_RGB32);
        direct.fill(Qt::gray);
        {
            QPainter p(&direct);
            if (clip.isValid())
                p.setClipRect(clip);
            paintBoard(p, background, tile, cell);
        }

        SurfaceLayer layer;
        QVERIFY(layer.isEmpty());
        {
            QPainter recorder(&layer);
            QVERIFY(recorder.isActive());
            paintBoard(recorder, background, tile, cell);
        }
        QVERIFY(!layer.isEmpty());
        QImage played(200, 120, QImage::Format_RGB32);
        played.fill(Qt::gray);
        {
            QPainter p(&played);
            if (clip.isValid())
                p.setClipRect(clip);
            layer.play(p);
        }
        QVERIFY2(largestDifference(direct, played) <= 2, qPrintable(QString::number(largestDifference(direct, played))));
    }

    // The layer keeps the very pictures it was given, shared with their
    // owners: no copy, no encoding; they are free again with the layer.
    void keepsPicturesShared()
    {
        const QImage background = pattern(QSize(64, 64), Qt::blue, Qt::white);
        const QPixmap cell = QPixmap::fromImage(pattern(QSize(16, 16), Qt::black, Qt::red));
        QVERIFY(background.isDetached() && cell.isDetached());
        {
            SurfaceLayer layer;
            {
                QPainter recorder(&layer);
                recorder.drawImage(QRect(0, 0, 128, 128), background);
                for (int i = 0; i < 20; ++i)
                    recorder.drawPixmap(QRect(i * 4, 0, 16, 16), cell);
            }
            QVERIFY(!background.isDetached());
            QVERIFY(!cell.isDetached());
            QImage shown(128, 128, QImage::Format_RGB32);
            QPainter p(&shown);
            layer.play(p);
            QCOMPARE(QColor(shown.pixel(1, 20)), QColor(Qt::white));
            QCOMPARE(QColor(shown.pixel(126, 20)), QColor(Qt::blue));
        }
        QVERIFY(background.isDetached() && cell.isDetached());
    }
};

QTEST_MAIN(TestSurfaceLayer)
#include "test_surface_layer.moc"
