#pragma once

#include <QString>

#include <functional>

class QWidget;
class TLocaleTexts;

// The questions the window asks. Each shows its dialog unless its answer hook is set, as
// the tests do.
struct TDialogHooks {
    static inline std::function<bool(const QString& question)> Confirm;
    static inline std::function<QString()> ExtractFolder;
    static inline std::function<QString(const QString& proposedName)> PackageFileName;
};

// A yes/no question of ours, worded from the locale; "no" is the default answer.
bool AskConfirm(QWidget* parent, const TLocaleTexts& locale, const QString& question);
// A folder to extract into (made when missing), or empty when cancelled.
QString AskFolder(QWidget* parent);
// A package file to save as, proposing the name; empty when cancelled.
QString AskSavePackage(QWidget* parent, const QString& proposedName);
