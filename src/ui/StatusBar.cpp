#include "ui/StatusBar.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace {

constexpr int BarWidth = 150;

// Progress bars count in int: large sizes are scaled down to fit.
int Scaled(qint64 value, qint64 maximum) {
    constexpr qint64 limit = std::numeric_limits<int>::max();
    if (maximum <= limit)
        return int(std::clamp<qint64>(value, 0, limit));
    return int(std::clamp<qint64>(value / (maximum / limit + 1), 0, limit));
}

} // namespace

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("barStatus"));
    setSizeGripEnabled(true);
    for (size_t i = 0; i < FBars.size(); ++i) {
        FBars[i] = new QProgressBar(this);
        FBars[i]->setObjectName(QStringLiteral("barStatusProgress%1").arg(i));
        FBars[i]->setFixedWidth(BarWidth);
        FBars[i]->setMaximumHeight(14);
        FBars[i]->setTextVisible(false);
        addWidget(FBars[i]);
    }
    FCounters = new QLabel(this);
    FCounters->setObjectName(QStringLiteral("barStatusCounters"));
    FCounters->setTextFormat(Qt::RichText);
    addWidget(FCounters, 1);
    Paint();
}

void TStatusBar::SetProgressMaximum(int bar, qint64 maximum) {
    if (bar >= 0 && bar < int(FProgress.size()))
        FProgress[size_t(bar)].Maximum = maximum;
}

void TStatusBar::SetProgressPosition(int bar, qint64 position) {
    if (bar >= 0 && bar < int(FProgress.size()))
        FProgress[size_t(bar)].Position = position;
}

void TStatusBar::ResetProgress() {
    for (TProgress& progress : FProgress)
        progress.Position = 0;
}

void TStatusBar::SetCounters(const QString& html) {
    if (html == FCountersText)
        return;
    FCountersText = html;
    FCountersChanged = true;
}

QString TStatusBar::Counters() const {
    return FCounters->text();
}

void TStatusBar::Paint() {
    for (size_t i = 0; i < FBars.size(); ++i) {
        // A range of 0 to 0 would make the bar a busy indicator, animated without end.
        const qint64 maximum = std::max<qint64>(FProgress[i].Maximum, 1);
        FBars[i]->setRange(0, Scaled(maximum, maximum));
        FBars[i]->setValue(Scaled(std::clamp<qint64>(FProgress[i].Position, 0, maximum), maximum));
    }
    if (FCountersChanged) {
        FCounters->setText(FCountersText);
        FCountersChanged = false;
    }
}
