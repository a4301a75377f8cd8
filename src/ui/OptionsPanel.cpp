#include "ui/OptionsPanel.h"

#include "settings/LocaleTexts.h"

#include <QToolButton>
#include <QVBoxLayout>

TOptionsPanel::TOptionsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("panelOptions"));
    FHeader = new QToolButton(this);
    FHeader->setObjectName(QStringLiteral("panelOptionsCaption"));
    FHeader->setCheckable(true);
    FHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FHeader->setAutoRaise(true);
    FHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FBody = new QWidget(this);
    FBody->setObjectName(QStringLiteral("panelOptionsPages"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FHeader);
    layout->addWidget(FBody);
    connect(FHeader, &QToolButton::toggled, this, &TOptionsPanel::SetExpanded);
    SetExpanded(false);
}

bool TOptionsPanel::IsExpanded() const {
    return FBody->isVisibleTo(this);
}

void TOptionsPanel::SetExpanded(bool expanded) {
    FHeader->setChecked(expanded);
    FHeader->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    FBody->setVisible(expanded);
}

void TOptionsPanel::ApplyTexts(const TLocaleTexts& locale) {
    FHeader->setText(locale.LocaleText(QStringLiteral("panelOptions.Caption")));
}
