#pragma once

#include <QChar>

// The value of a decimal or hexadecimal digit (either case), or -1 for any other character.
int DigitValue(QChar c);
