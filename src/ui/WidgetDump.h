#pragma once

#include <QByteArray>

class QWidget;

// Every named control of the window, shown or hidden, and every named menu entry, as a
// JSON list of objects: name, class, visible, enabled, and where the control has them its
// text, checked state, items and current item.
QByteArray DescribeControls(const QWidget& window);
