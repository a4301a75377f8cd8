#pragma once

#include "app/InstallTargetOption.h"
#include "platform/GamePacks.h"
#include "settings/Options.h"

#include <QTabWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TApplication;
class TLocaleTexts;

// The three option pages over the report: interface, install and print. Every control
// stores its option the moment it changes; what the window must do about a change (a new
// locale, theme, style sheet or tree order) it hears through the signals.
class TOptionPages : public QTabWidget {
    Q_OBJECT

public:
    TOptionPages(TApplication& app, QWidget* parent = nullptr);

    // Fills the controls from the stored options and the style sheets found, without
    // storing anything or sending a signal.
    void Load(const QStringList& styleSheets);
    void ApplyTexts(const TLocaleTexts& locale);

    // The locale and the picture sizes as the lists show them.
    TLocaleChoice LocaleChoice() const;

Q_SIGNALS:
    // The locale or a picture size was chosen; nothing is stored yet.
    void localeChoiceChanged(const TLocaleChoice& choice);
    void themeChanged(int index);
    void autoExpandChanged(bool on);
    // The style sheet of the reports, or whether a folder's files are shown, changed.
    void reportOptionsChanged();
    void sortByTypesChanged();

private:
    QWidget* CreateInterfacePage();
    QWidget* CreateInstallPage();
    QWidget* CreatePrintPage();
    QComboBox* AddList(QWidget* parent, const char* name, const QStringList& items);
    QCheckBox* AddCheck(QWidget* parent, const char* name);
    QSpinBox* AddNumber(QWidget* parent, const char* name, int step);
    QLabel* AddLabel(QWidget* parent, const char* name, QWidget* buddy);
    // A folder field with a browse button beside it, in a row of its own.
    QWidget* AddFolderEdit(QWidget* parent, QLineEdit*& edit, const char* name);
    void Connect();

    // Runs a store; a store that fails is logged and the control keeps what it shows.
    void Store(const std::function<void()>& write);
    // The line under the language that says when no font installed draws its letters.
    void ShowFontNote();
    void LocaleListChange();
    void ThemeChange(int index);
    void CSSTyped(const QString& text);
    // The name is finished (Enter, the focus gone, a choice from the list): one without its
    // style sheet gives "Default".
    void CSSDone();
    // Stores the style sheet and shows the name kept, with a new view when it changed.
    void StoreCSS(const QString& name);
    // The name in the field, and the list's item of that name marked (none when it has none).
    void ShowCSS(const QString& name);
    void TargetChoice(int choice);
    void TargetTextChange(const QString& text);
    void ShowTargetChoice();
    void BrowseTarget();
    void WinePrefixChange(const QString& text);
    void PrintToCurrentDirClick(bool on);
    void PrintOptionsChange();
    void BrowsePrintFolder();

    TApplication& FApp;
    TInstallTargetOption FTarget;
    // Set while the controls are filled or changed by the program.
    bool FFilling = false;

    QGroupBox* grpInterfaceOptions = nullptr;
    QComboBox* lstLocale = nullptr;
    QLabel* lbLocaleFont = nullptr;
    QComboBox* lstTheme = nullptr;
    QComboBox* lstCSS = nullptr;
    QCheckBox* chAutoExpandPanels = nullptr;
    QGroupBox* grpSizesOverride = nullptr;
    QComboBox* lstPackSize = nullptr;
    QComboBox* lstS3PkSize = nullptr;
    QComboBox* lstCASPSize = nullptr;
    QComboBox* lstOBJDSize = nullptr;
    QGroupBox* grpShowOptions = nullptr;
    QCheckBox* chAutoShowFolders = nullptr;
    QCheckBox* chSortByTypes = nullptr;

    QGroupBox* rgTo = nullptr;
    QButtonGroup* FTargetButtons = nullptr;
    QRadioButton* rgToItem0 = nullptr;
    QRadioButton* rgToItem1 = nullptr;
    // Says when the install folder's Mods is chosen for a game that loads from the user folder's.
    QLabel* lbTargetNote = nullptr;
    TModsFramework FFramework = TModsFramework::Unknown;
    QLineEdit* edTo = nullptr;
    QCheckBox* chUseInstRules = nullptr;
    QLineEdit* edWinePrefix = nullptr;

    QGroupBox* grpPrintOptions = nullptr;
    QCheckBox* chPrintToCurrentDir = nullptr;
    QLineEdit* edPrintTo = nullptr;
    QGroupBox* grpPrintSize = nullptr;
    QSpinBox* edWidth = nullptr;
    QSpinBox* edHeight = nullptr;
    QSpinBox* edMarginL = nullptr;
    QSpinBox* edMarginR = nullptr;
    QSpinBox* edMarginT = nullptr;
    QSpinBox* edMarginB = nullptr;
};
