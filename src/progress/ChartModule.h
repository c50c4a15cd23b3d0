// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart's module, "quendo_chart": the progress window's chart drawn with
// Qt Charts, loaded when the first progress window opens, so that the
// program itself never maps Qt Charts. Only plain values and a QWidget cross.

#include <QList>
#include <QLocale>
#include <QPointF>
#include <QString>
#include <QStringList>

class QWidget;

namespace quendo::progress {

// One line of the chart: a board size's games, x the end in milliseconds
// since the epoch (UTC), y the tries per pair.
struct ChartLine {
    QString name;
    QList<QPointF> points;
};

// The chart in the window; its widget belongs to the parent it was made with.
class ProgressChart {
public:
    virtual ~ProgressChart() = default;
    virtual QWidget* widget() = 0;
    // Replaces what the chart shows; the titles are the axes', the numbers in the locale's way.
    virtual void show(const QList<ChartLine>& lines, const QString& dateTitle, const QString& valueTitle,
                      const QLocale& locale) = 0;
    // The points shown, for the tests and the window's own checks.
    virtual int pointCount() const = 0;
};

using MakeProgressChart = ProgressChart* (*)(QWidget* parent);
inline constexpr char kMakeProgressChart[] = "quendo_make_progress_chart";

struct ChartModule {
    MakeProgressChart make = nullptr;
    QString problem; // why it is missing, shown in the window
};

// Loaded on the first call from the first folder that has it, and kept to the end.
const ChartModule& chartModule();
// Where chartModule() looks; takes effect only before its first call (the tests' folders).
void setChartModuleDirs(const QStringList& dirs);

} // namespace quendo::progress
