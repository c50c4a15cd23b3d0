// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module's entry: the progress window's chart with Qt Charts.

#include "progress/ChartModule.h"

#include <QDateTime>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

using quendo::progress::ChartLine;

// Wraps a QChartView whose chart is rebuilt at each show(): old series and axes go, new ones are
// made from the lines, and pointCount() reports how many points the last call drew.
class QtProgressChart final : public quendo::progress::ProgressChart {
public:
    // The chart is handed to the view at construction; the view is a child of parent.
    explicit QtProgressChart(QWidget* parent) : m_view(new QChartView(new QChart, parent))
    {
        m_view->setObjectName(QStringLiteral("chtProgress"));
        m_view->setRenderHint(QPainter::Antialiasing);
        m_view->setFocusPolicy(Qt::StrongFocus); // a screen reader's user reaches its summary
        m_view->chart()->legend()->setAlignment(Qt::AlignBottom);
        m_view->chart()->setMargins(QMargins(4, 4, 4, 4));
        m_view->setMinimumHeight(160);
    }

    QWidget* widget() override { return m_view; }

    void show(const QList<ChartLine>& lines, const QString& dateTitle, const QString& valueTitle,
              const QLocale& locale) override
    {
        QChart* chart = m_view->chart();
        chart->setLocale(locale); // the decimal mark of the summary's language
        chart->setLocalizeNumbers(true);
        // removeAllSeries also deletes the series, while removeAxis only detaches an axis; that is
        // why the axes are deleted by hand, or they would pile up with each show.
        chart->removeAllSeries();
        for (QAbstractAxis* a : chart->axes()) {
            chart->removeAxis(a);
            delete a;
        }
        m_points = 0;
        auto* x = new QDateTimeAxis;
        auto* y = new QValueAxis;
        x->setTitleText(dateTitle);
        y->setTitleText(valueTitle);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        // Top starts at 1, so an empty or low chart still reaches 2 on the y axis: ceil(1 + 0.25)
        // = 2.
        qreal first = 0, last = 0, top = 1;
        bool any = false;
        for (const ChartLine& line : lines) {
            auto* series = new QLineSeries;
            series->setName(line.name);
            // Markers only where they can be told apart.
            series->setPointsVisible(line.points.size() <= 200);
            series->replace(line.points);
            chart->addSeries(series);
            series->attachAxis(x);
            series->attachAxis(y);
            for (const QPointF& p : line.points) {
                // The first point seeds both ends of the time span; later points widen it.
                first = any ? std::min(first, p.x()) : p.x();
                last = any ? std::max(last, p.x()) : p.x();
                top = std::max(top, p.y());
                any = true;
            }
            m_points += int(line.points.size());
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (!any)
            first = last = qreal(now);
        constexpr qreal Hour = 3600000.0, Day = 24 * Hour;
        // A single game at time T gives first = last = T, which widens to T - 30 min .. T + 30
        // min.
        if (last - first < Hour) { // at least an hour wide, so games of one sitting stand apart
            first -= Hour / 2;
            last += Hour / 2;
        }
        const qreal span = last - first;
        x->setRange(QDateTime::fromMSecsSinceEpoch(qint64(first)), QDateTime::fromMSecsSinceEpoch(qint64(last)));
        // Over 300 days shows year and month, over 2 days month and day, and shorter spans show
        // the time as well.
        x->setFormat(span > 300 * Day     ? QStringLiteral("yyyy-MM")
                         : span > 2 * Day ? QStringLiteral("MM-dd")
                                          : QStringLiteral("MM-dd HH:mm"));
        x->setTickCount(span > 2 * Day ? 6 : 3);
        // Lines at every half try from 0, so the figures read as the summary's.
        y->setRange(0, std::ceil(top + 0.25));
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        // Above 6 tries per pair, half-try lines would crowd, so the lines fall on whole tries.
        y->setTickInterval(top > 6 ? 1 : 0.5);
        y->setLabelFormat(QStringLiteral("%.1f"));
        // With no lines at all the legend is hidden.
        chart->legend()->setVisible(lines.size() > 0);
    }

    int pointCount() const override { return m_points; }

private:
    QChartView* m_view;
    int m_points = 0;
};

} // namespace

// C linkage keeps the name unmangled, so the module can be looked up by it; the caller owns and
// deletes the returned chart.
extern "C" Q_DECL_EXPORT quendo::progress::ProgressChart* quendo_make_progress_chart(QWidget* parent)
{
    return new QtProgressChart(parent);
}
