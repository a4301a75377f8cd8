#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

// Runs a paint at most once per interval. A request inside the interval waits for the
// interval's end, when one paint shows the latest state; Flush paints a waiting request
// at once. Callers keep the state and may request once per item of a long operation.
class TPaintThrottle {
public:
    TPaintThrottle(int interval, std::function<void()> paint);
    TPaintThrottle(const TPaintThrottle&) = delete;
    TPaintThrottle& operator=(const TPaintThrottle&) = delete;

    void Request();
    void Flush();
    bool IsWaiting() const { return FWaiting; }

private:
    void Paint();

    int FInterval;
    std::function<void()> FPaint;
    QElapsedTimer FLastPaint;
    QTimer FTimer;
    bool FWaiting = false;
};
