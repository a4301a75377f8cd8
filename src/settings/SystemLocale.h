#pragma once

class QLocale;

// The index of the offered locale that speaks the language of the system's locale: the
// script or country decides between the two Chinese, Portuguese and Spanish entries. The
// C locale, and a language that is not offered, give English.
int LocaleIndexFor(const QLocale& system);
