#pragma once

#include <QStatusBar>

#include <array>

class QLabel;
class QProgressBar;

// The status bar: two progress bars and the counters of the operation under way.
class TStatusBar : public QStatusBar {
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    void SetProgressMaximum(int bar, qint64 maximum);
    void SetProgressPosition(int bar, qint64 position);
    void SetCounters(const QString& html);
    QString Counters() const;

private:
    std::array<QProgressBar*, 2> FBars{};
    std::array<qint64, 2> FMaximum{};
    QLabel* FCounters = nullptr;
};
