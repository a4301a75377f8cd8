#pragma once

class QTranslator;

// Qt's own texts (the buttons and captions of its dialogs) in the language of the locale
// index, through the translator given, when Qt has them; otherwise they stay English.
void UseQtTranslations(QTranslator& translator, int localeIndex);
