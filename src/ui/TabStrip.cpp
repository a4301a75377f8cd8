#include "ui/TabStrip.h"

#include "settings/LocaleTexts.h"
#include "ui/IconSet.h"

#include <QHBoxLayout>
#include <QToolButton>

TTabStrip::TTabStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabsView"));
    // The theme's style sheet paints the background and its lines.
    setAttribute(Qt::WA_StyledBackground);
    FBar = new QTabBar(this);
    FBar->setObjectName(QStringLiteral("tabsViewBar"));
    FBar->setExpanding(false);
    FBar->setDocumentMode(true);
    FBar->setElideMode(Qt::ElideMiddle);

    FClose = new QToolButton(FBar);
    FClose->setObjectName(QStringLiteral("tabsViewClose"));
    FClose->setIcon(ToolIcon(TToolIcon::CloseTab));
    FClose->setAutoRaise(true);
    FClose->setIconSize(QSize(12, 12));
    connect(FClose, &QToolButton::clicked, this, &TTabStrip::closeClicked);

    FInsert = new QToolButton(this);
    FInsert->setObjectName(QStringLiteral("tabsViewInsert"));
    FInsert->setIcon(ToolIcon(TToolIcon::InsertTab));
    FInsert->setAutoRaise(true);
    connect(FInsert, &QToolButton::clicked, this, &TTabStrip::insertClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FBar);
    layout->addWidget(FInsert);
    layout->addStretch(1);

    connect(FBar, &QTabBar::currentChanged, this, &TTabStrip::CurrentChanged);
}

void TTabStrip::SetCaption(int index, const QString& caption) {
    FBar->setTabText(index, caption);
    FBar->setTabToolTip(index, caption);
}

void TTabStrip::AddTab(const QString& caption) {
    FBar->addTab(caption);
    FBar->setTabToolTip(FBar->count() - 1, caption);
    FInsert->setEnabled(FBar->count() < MaxTabs);
    FBar->setCurrentIndex(FBar->count() - 1);
    PlaceCloseButton();
}

void TTabStrip::RemoveActive(int newActive) {
    FSilent = true;
    const int closing = FBar->currentIndex();
    FBar->setTabButton(closing, QTabBar::RightSide, nullptr);
    FClose->setParent(FBar);
    FBar->removeTab(closing);
    FBar->setCurrentIndex(newActive);
    FShown = FBar->currentIndex();
    FSilent = false;
    FInsert->setEnabled(FBar->count() < MaxTabs);
    PlaceCloseButton();
}

void TTabStrip::CurrentChanged(int index) {
    if (FSilent || index == FShown)
        return;
    if (FShown >= 0 && FShown < FBar->count()) {
        bool allowed = true;
        Q_EMIT changeRequested(allowed);
        if (!allowed) {
            FSilent = true;
            FBar->setCurrentIndex(FShown);
            FSilent = false;
            return;
        }
    }
    FShown = index;
    PlaceCloseButton();
    Q_EMIT activeChanged();
}

void TTabStrip::PlaceCloseButton() {
    for (int i = 0; i < FBar->count(); ++i) {
        if (FBar->tabButton(i, QTabBar::RightSide) == FClose && i != FBar->currentIndex())
            FBar->setTabButton(i, QTabBar::RightSide, nullptr);
    }
    const int active = FBar->currentIndex();
    if (active >= 0 && FBar->tabButton(active, QTabBar::RightSide) != FClose)
        FBar->setTabButton(active, QTabBar::RightSide, FClose);
    FClose->setVisible(FBar->count() > 1);
}

void TTabStrip::ApplyTexts(const TLocaleTexts& locale) {
    FClose->setToolTip(locale.LocaleText(QStringLiteral("tabsView.CloseButtonHint")));
    FInsert->setToolTip(locale.LocaleText(QStringLiteral("tabsView.InsertButtonHint")));
}
