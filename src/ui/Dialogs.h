#pragma once

#include <QString>

#include <functional>

class QWidget;
class TCasPartDialog;
class TLocaleTexts;

// The questions the window asks. Each shows its dialog unless its answer hook is set, as
// the tests do.
struct TDialogHooks {
    static inline std::function<bool(const QString& question)> Confirm;
    static inline std::function<QString(const QString& startFolder)> ExtractFolder;
    static inline std::function<QString(const QString& proposedName)> PackageFileName;
    // Gets the CAS part editor's dialog ready to run and answers it: true for OK.
    static inline std::function<bool(TCasPartDialog& dialog)> CasPartEditor;
};

// A yes/no question of ours, worded from the locale; "no" is the default answer.
bool AskConfirm(QWidget* parent, const TLocaleTexts& locale, const QString& question);
// A folder to extract into, or empty when cancelled. The question starts in startFolder, can
// make new folders, and makes the folder whose new name the user types.
QString AskFolder(QWidget* parent, const QString& startFolder);
// A package file to save as, proposing the name; empty when cancelled.
QString AskSavePackage(QWidget* parent, const QString& proposedName);
