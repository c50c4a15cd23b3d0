// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One layer of the board's surface: a painter draws on it as on any device,
// and the layer keeps what was drawn (pictures, tiles, shapes) to draw it
// again at each paint, clipped to what needs painting. The pictures are kept
// as they were given, shared with their owners (the card set's cells, the
// loaded background): nothing is copied, encoded or decoded again, unlike a
// QPicture, which stores every picture as a PNG file and decodes it at each
// paint.

#include <QBrush>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QTransform>
#include <memory>
#include <vector>

namespace quendo {

class SurfaceLayer : public QPaintDevice {
public:
    SurfaceLayer();
    ~SurfaceLayer() override;
    SurfaceLayer(const SurfaceLayer&) = delete;
    SurfaceLayer& operator=(const SurfaceLayer&) = delete;

    // Draws what the layer holds, in the order it was drawn.
    void play(QPainter& p) const;
    bool isEmpty() const { return m_items.empty(); }

    QPaintEngine* paintEngine() const override;

    struct Item {
        enum class Kind { Pixmap, Image, TiledPixmap, Path } kind = Kind::Pixmap;
        QRectF target;
        QRectF source;
        QPointF tileOffset;
        QPixmap pixmap;
        QImage image;
        Qt::ImageConversionFlags flags;
        QPainterPath path;
        QPen pen;
        QBrush brush;
        QTransform transform;
        QPainter::RenderHints hints;
        qreal opacity = 1;
    };

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Recorder;
    friend class Recorder;
    std::vector<Item> m_items;
    mutable std::unique_ptr<Recorder> m_engine;
};

} // namespace quendo
