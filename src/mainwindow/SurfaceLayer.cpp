// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/SurfaceLayer.h"

#include <QPaintEngine>
#include <limits>

namespace quendo {

// Records each drawing with the painter's state of the moment (transform,
// hints, opacity, pen and brush); what the board draws needs no more.
class SurfaceLayer::Recorder : public QPaintEngine {
public:
    // Claiming every feature has QPainter hand each drawing to this engine as it is, rather than
    // breaking it down first; m_layer is the layer that receives each recorded item.
    explicit Recorder(SurfaceLayer& layer) : QPaintEngine(AllFeatures), m_layer(layer) {}

    // Recording needs no setup or teardown, so beginning and ending on the layer always succeed.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Only the parts marked dirty replace the kept state, so a transform, pen or brush set once
    // stays on every later drawing until the painter changes it; clip, font and composition
    // changes are not kept.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & DirtyHints)
            m_hints = state.renderHints();
        if (flags & DirtyOpacity)
            m_opacity = state.opacity();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
    }

    // The pixmap and both rectangles are kept as given, so play draws the same part of the same
    // picture again.
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        Item& item = add(Item::Kind::Pixmap);
        item.target = r;
        item.source = sr;
        item.pixmap = pm;
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override
    {
        Item& item = add(Item::Kind::Image);
        item.target = r;
        item.source = sr;
        item.image = image;
        item.flags = flags;
    }
    // A tiled drawing has no source rectangle; the tile offset is kept instead.
    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& s) override
    {
        Item& item = add(Item::Kind::TiledPixmap);
        item.target = r;
        item.pixmap = pixmap;
        item.tileOffset = s;
    }
    // Only shapes take the pen and brush, because play sets them just for path items.
    void drawPath(const QPainterPath& path) override
    {
        Item& item = add(Item::Kind::Path);
        item.path = path;
        item.pen = m_pen;
        item.brush = m_brush;
    }
    // Polygons are kept as paths. Three points in OddEvenMode give moveTo p0, lineTo p1 and p2, a
    // closed subpath and OddEvenFill; a polyline stays open with an empty brush, so only its
    // outline is drawn. Zero points still record an empty path.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        if (count > 0) {
            path.moveTo(points[0]);
            for (int i = 1; i < count; ++i)
                path.lineTo(points[i]);
            if (mode != PolylineMode)
                path.closeSubpath();
        }
        Item& item = add(Item::Kind::Path);
        item.path = path;
        item.pen = m_pen;
        item.brush = mode == PolylineMode ? QBrush() : m_brush;
    }

private:
    // Appends an item stamped with the current transform, hints and opacity; the returned
    // reference is filled in at once, before the next append can move the vector.
    Item& add(Item::Kind kind)
    {
        Item& item = m_layer.m_items.emplace_back();
        item.kind = kind;
        item.transform = m_transform;
        item.hints = m_hints;
        item.opacity = m_opacity;
        return item;
    }

    SurfaceLayer& m_layer;
    QTransform m_transform;
    QPainter::RenderHints m_hints;
    qreal m_opacity = 1;
    QPen m_pen;
    QBrush m_brush;
};

SurfaceLayer::SurfaceLayer() = default;
SurfaceLayer::~SurfaceLayer() = default;

// The recorder is made on first use and reused by every painter on this layer; paintEngine is
// const in QPaintDevice, hence the mutable member and the const_cast.
QPaintEngine* SurfaceLayer::paintEngine() const
{
    if (!m_engine)
        m_engine = std::make_unique<Recorder>(const_cast<SurfaceLayer&>(*this));
    return m_engine.get();
}

int SurfaceLayer::metric(PaintDeviceMetric metric) const
{
    // A surface of any size at the logical resolution; the board's painter
    // applies the screen's pixel ratio when the layer is played.
    switch (metric) {
    case PdmWidth:
    case PdmHeight: return 1 << 15;
    case PdmWidthMM:
    // 32768 pixels at 96 dpi: 32768 * 254 / 960 = 8669 mm.
    case PdmHeightMM: return (1 << 15) * 254 / 960;
    case PdmNumColors: return std::numeric_limits<int>::max();
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

void SurfaceLayer::play(QPainter& p) const
{
    for (const Item& item : m_items) {
        p.save();
        // Combining, rather than replacing, keeps the board painter's own transform (its pixel
        // ratio and offset) under the recorded one.
        p.setTransform(item.transform, true);
        // All current hints are cleared first, so the item's hints replace the painter's instead
        // of adding to them.
        p.setRenderHints(p.renderHints(), false);
        p.setRenderHints(item.hints);
        // Opacities multiply: a painter at 0.5 playing an item recorded at 0.5 draws it at 0.25.
        p.setOpacity(p.opacity() * item.opacity);
        switch (item.kind) {
        case Item::Kind::Pixmap: p.drawPixmap(item.target, item.pixmap, item.source); break;
        case Item::Kind::Image: p.drawImage(item.target, item.image, item.source, item.flags); break;
        case Item::Kind::TiledPixmap: p.drawTiledPixmap(item.target, item.pixmap, item.tileOffset); break;
        case Item::Kind::Path:
            p.setPen(item.pen);
            p.setBrush(item.brush);
            p.drawPath(item.path);
            break;
        }
        // Each item is drawn between save and restore, so one item's transform, pen or opacity
        // never reaches the next.
        p.restore();
    }
}

} // namespace quendo
