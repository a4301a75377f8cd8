#include "ui/OptionsPanel.h"

#include "ui/HtmlPanel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionHeight = 22;

} // namespace

TOptionsPanel::TOptionsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("panelOptions"));
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("panelOptionsHeader"));
    header->setFixedHeight(CaptionHeight);
    FToggle = new QToolButton(header);
    FToggle->setObjectName(QStringLiteral("panelOptionsToggle"));
    FToggle->setCheckable(true);
    FToggle->setAutoRaise(true);
    FCaption = NewCaptionPanel(header, QStringLiteral("panelOptionsCaption"), CaptionHeight);
    FCaption->setTextInteractionFlags(Qt::NoTextInteraction);
    FCaption->viewport()->setCursor(Qt::PointingHandCursor);
    FCaption->viewport()->installEventFilter(this);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(FToggle);
    headerLayout->addWidget(FCaption, 1);

    FBody = new QWidget(this);
    FBody->setObjectName(QStringLiteral("panelOptionsPages"));
    auto* bodyLayout = new QVBoxLayout(FBody);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(FBody);
    connect(FToggle, &QToolButton::clicked, this, &TOptionsPanel::CaptionClicked);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (FFoldWhenFocusLeaves && !(now && isAncestorOf(now))) {
            FFoldWhenFocusLeaves = false;
            FoldAfterLeave();
        }
    });
    SetExpanded(false);
}

bool TOptionsPanel::IsExpanded() const {
    return FBody->isVisibleTo(this);
}

bool TOptionsPanel::HasTypingFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        return false;
    const auto* list = qobject_cast<const QComboBox*>(focus);
    return (list && list->isEditable()) || qobject_cast<const QLineEdit*>(focus) ||
           qobject_cast<const QAbstractSpinBox*>(focus);
}

void TOptionsPanel::SetCaption(const QString& html) {
    FCaption->ShowHtml(html);
}

void TOptionsPanel::SetPages(QWidget* pages) {
    FBody->layout()->addWidget(pages);
    // The keyboard goes from the panel's button straight into the pages.
    QList<QWidget*> chain;
    QWidget* next = pages;
    do {
        if (next == pages || pages->isAncestorOf(next))
            chain << next;
        next = next->nextInFocusChain();
    } while (next != pages);
    QWidget* previous = FToggle;
    for (QWidget* control : chain) {
        if (!(control->focusPolicy() & Qt::TabFocus))
            continue;
        setTabOrder(previous, control);
        previous = control;
    }
}

void TOptionsPanel::SetExpanded(bool expanded) {
    FOpenedByHover = false;
    const QSignalBlocker block(FToggle);
    FToggle->setChecked(expanded);
    FToggle->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    FBody->setVisible(expanded);
}

void TOptionsPanel::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    FFoldWhenFocusLeaves = false;
    if (AutoExpand && !IsExpanded() && isEnabled()) {
        SetExpanded(true);
        FOpenedByHover = true;
    }
}

void TOptionsPanel::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // A field typed in keeps the panel open until the focus leaves the panel.
    FFoldWhenFocusLeaves = HasTypingFocus();
    if (!FFoldWhenFocusLeaves)
        FoldAfterLeave();
}

void TOptionsPanel::FoldAfterLeave() {
    if (!AutoExpand || !IsExpanded())
        return;
    // A list dropped down from the panel, or the pointer still over one of its controls,
    // keeps it open.
    if (QApplication::activePopupWidget() || rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    SetExpanded(false);
}

bool TOptionsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FCaption->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        CaptionClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TOptionsPanel::CaptionClicked() {
    // The mouse on its way to the caption opened the panel the click was meant to open.
    SetExpanded(FOpenedByHover || !IsExpanded());
}
