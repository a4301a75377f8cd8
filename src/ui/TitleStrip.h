#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class TLocaleTexts;

// The strip over the tabs: the start button, the quick-access buttons, the caption with
// the version, the link to the program's web page and the help button.
class TTitleStrip : public QWidget {
public:
    explicit TTitleStrip(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    // Shows the link when there is an address.
    void SetHomePage(const QString& address);
    void ApplyTexts(const TLocaleTexts& locale);

    QToolButton* btnStartMenu = nullptr;
    QToolButton* btnTree = nullptr;
    QToolButton* btnBookMarks = nullptr;
    QToolButton* btnBookMarksList = nullptr;
    QToolButton* btnHelp = nullptr;
    QLabel* lbCaption = nullptr;
    QLabel* lbHomePage = nullptr;

private:
    QString FHomePage;
};
