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
        FBars[i]->setValue(0);
        addWidget(FBars[i]);
    }
    FCounters = new QLabel(this);
    FCounters->setObjectName(QStringLiteral("barStatusCounters"));
    FCounters->setTextFormat(Qt::RichText);
    addWidget(FCounters, 1);
}

void TStatusBar::SetProgressMaximum(int bar, qint64 maximum) {
    if (bar < 0 || bar >= int(FBars.size()))
        return;
    FMaximum[size_t(bar)] = maximum;
    FBars[size_t(bar)]->setMaximum(Scaled(maximum, maximum));
}

void TStatusBar::SetProgressPosition(int bar, qint64 position) {
    if (bar < 0 || bar >= int(FBars.size()))
        return;
    FBars[size_t(bar)]->setValue(Scaled(position, FMaximum[size_t(bar)]));
}

void TStatusBar::SetCounters(const QString& html) {
    FCounters->setText(html);
}

QString TStatusBar::Counters() const {
    return FCounters->text();
}
