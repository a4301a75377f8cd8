#pragma once

#include <QString>

#include <functional>

class QWidget;
class TLocaleTexts;

// The questions the window asks. Each shows its dialog unless its answer hook is set, as
// the tests do.
struct TDialogHooks {
    static inline std::function<bool(const QString& question)> Confirm;
    static inline std::function<QString(const QString& startFolder)> ExtractFolder;
    static inline std::function<QString(const QString& proposedName)> PackageFileName;
};

// A yes/no question of ours, worded from the locale; "no" is the default answer.
bool AskConfirm(QWidget* parent, const TLocaleTexts& locale, const QString& question);
// A folder to extract into, or empty when cancelled. The question starts in startFolder, can
// make new folders, and makes the folder whose new name the user types.
QString AskFolder(QWidget* parent, const QString& startFolder);
// A package file to save as, proposing the name; empty when cancelled.
QString AskSavePackage(QWidget* parent, const QString& proposedName);
