#include "ui/PaintThrottle.h"

TPaintThrottle::TPaintThrottle(int interval, std::function<void()> paint)
    : FInterval(interval), FPaint(std::move(paint)) {
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Flush(); });
}

void TPaintThrottle::Request() {
    FWaiting = true;
    if (!FLastPaint.isValid() || FLastPaint.elapsed() >= FInterval) {
        Paint();
        return;
    }
    if (!FTimer.isActive())
        FTimer.start(int(FInterval - FLastPaint.elapsed()));
}

void TPaintThrottle::Flush() {
    if (FWaiting)
        Paint();
}

void TPaintThrottle::Paint() {
    FTimer.stop();
    FWaiting = false;
    FLastPaint.start();
    FPaint();
}
