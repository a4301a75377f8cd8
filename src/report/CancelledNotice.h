#pragma once

#include <QString>

// The line a page shows over what a view the user stopped had found: the text in a notice
// box.
QString CancelledNotice(const QString& text);
