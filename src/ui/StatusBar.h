#pragma once

#include <QStatusBar>

#include <array>

class QLabel;
class QProgressBar;

// The status bar: two progress bars and the counters of the operation under way. What is
// set is kept until Paint puts it on the screen, so that it may be set once per file.
class TStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit TStatusBar(QWidget* parent = nullptr);

    // The counters on the screen.
    QString Counters() const;

public Q_SLOTS:
    void SetProgressMaximum(int bar, qint64 maximum);
    void SetProgressPosition(int bar, qint64 position);
    // Both bars empty and still, as between operations.
    void ResetProgress();
    void SetCounters(const QString& html);
    // Shows what was set since the last paint.
    void Paint();

private:
    struct TProgress {
        qint64 Maximum = 0;
        qint64 Position = 0;
    };

    std::array<QProgressBar*, 2> FBars{};
    std::array<TProgress, 2> FProgress{};
    QLabel* FCounters = nullptr;
    QString FCountersText;
    bool FCountersChanged = false;
};
