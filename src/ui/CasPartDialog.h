#pragma once

#include "editor/CasPartFlags.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TApplication;
class TLocaleTexts;

// The dialog of the CAS part editor: the part type and the three flag words, one page of
// 32 check boxes for each word. A box the locale gives no caption is hidden; its bit keeps
// the value it was shown with.
class TCasPartDialog : public QDialog {
    Q_OBJECT

public:
    explicit TCasPartDialog(QWidget* parent = nullptr);

    // Puts the locale's texts on the pages, the buttons and the boxes, and fills the list
    // of part types with the names the locale has, in order.
    void Translate(const TLocaleTexts& locale);
    // Ticks the boxes of the words' set bits and selects the part type; a part type beyond
    // the list's names shows no selection.
    void ShowFlags(const TCasPartFlags& flags);
    // The words as ticked, hidden boxes included; with no part type selected the one shown
    // stays.
    TCasPartFlags Flags() const;

    QCheckBox* Box(TCasPartWord word, int bit) const;

private:
    using TBoxes = std::array<QCheckBox*, TCasPartFlags::BitCount>;
    QWidget* AddPage(TCasPartWord word, const char* name);
    TBoxes& BoxesOf(TCasPartWord word);
    const TBoxes& BoxesOf(TCasPartWord word) const;

    QTabWidget* pagerCASP = nullptr;
    QLabel* lstPartTypeLabel = nullptr;
    QComboBox* lstPartType = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    std::array<TBoxes, 3> FBoxes{};
    TCasPartFlags FShown;
};

// Edits the one CAS part of the package with the editor's model: the dialog shows when the
// package can be edited, OK saves and Cancel leaves the file as it was. The model logs what
// it refuses and what fails.
void EditCasPart(QWidget* parent, TApplication& app, const QString& fileName);
