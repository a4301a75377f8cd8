#include "ui/Themes.h"

#include "settings/OptionLists.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// How the theme fills its bars: two-colour gradients, gradients with the bright upper half
// of glass, or flat single colours with square corners.
enum class TLook { Gradient, Glass, Flat };

struct TTheme {
    QRgb Window;   // window and dialog background
    QRgb Base;     // lists, edits, menus
    QRgb Text;     // text on both
    QRgb PanelTop; // title strip, tabs and status bar, top to bottom
    QRgb PanelBottom;
    QRgb CaptionTop; // panel captions and headers, top to bottom
    QRgb CaptionBottom;
    QRgb CaptionText;
    QRgb Border;
    QRgb Accent; // selection, focus, progress
    QRgb Hot;    // what the mouse is over
    TLook Look;
};

// In the order of ThemeList().
constexpr std::array<TTheme, 15> Themes = {{
    // Office 2003 Classic
    {0xd4d0c8, 0xffffff, 0x000000, 0xf5f4f1, 0xd4d0c8, 0xa6a39a, 0x808080, 0xffffff, 0x808080, 0x0a246a,
     0xb6bdd2, TLook::Gradient},
    // Office 2003 Blue
    {0xd6e5f7, 0xffffff, 0x000000, 0xe3efff, 0x87ade4, 0x7ba4e0, 0x3e6ec4, 0xffffff, 0x7f9db9, 0x316ac5,
     0xffd48a, TLook::Gradient},
    // Office 2003 Silver
    {0xe7e7ee, 0xffffff, 0x000000, 0xf3f3f7, 0xb9b9cf, 0xa8a7be, 0x6e6d8f, 0xffffff, 0x9291ad, 0x6e6d8f,
     0xffd48a, TLook::Gradient},
    // Office 2003 Olive
    {0xecefd9, 0xffffff, 0x000000, 0xf4f7de, 0xb7c691, 0xb0c28c, 0x6f8a3e, 0xffffff, 0x90a06c, 0x6f8a3e,
     0xffd48a, TLook::Gradient},
    // Office 2007 Luna
    {0xbfdbff, 0xffffff, 0x15428b, 0xe3efff, 0xafd2ff, 0xc9dcf5, 0x8db2e3, 0x15428b, 0x8db2e3, 0xfbb855,
     0xffe69e, TLook::Gradient},
    // Office 2007 Obsidian
    {0x535353, 0x3a3a3a, 0xf0f0f0, 0x6b6b6b, 0x3f3f3f, 0x5d5d5d, 0x262626, 0xffffff, 0x262626, 0xf29a2e,
     0xffd57a, TLook::Gradient},
    // Office 2007 Silver
    {0xd7dce4, 0xffffff, 0x4c535c, 0xf3f4f6, 0xcdd2da, 0xe4e7eb, 0xb3bac5, 0x4c535c, 0xa5acb5, 0xf0c070,
     0xffe393, TLook::Gradient},
    // Windows XP
    {0xece9d8, 0xffffff, 0x000000, 0xfbfaf6, 0xe0dcc8, 0x3d95ff, 0x0054e3, 0xffffff, 0x7f9db9, 0x316ac5,
     0xc1d2ee, TLook::Gradient},
    // Windows Vista
    {0xe6eef8, 0xffffff, 0x1e395b, 0xf4f8fd, 0xb3cde9, 0xc3d9f1, 0x7fa6d4, 0x102a4c, 0x8eaacc, 0x3399ff,
     0xe5f3fb, TLook::Glass},
    // Whidbey
    {0xf0ede2, 0xffffff, 0x000000, 0xfbfaf5, 0xd7d1b9, 0xe9e5d4, 0xc3bc9d, 0x3f3a2a, 0xaca899, 0x316ac5,
     0xc1d2ee, TLook::Gradient},
    // Windows Seven
    {0xf0f0f0, 0xffffff, 0x1e1e1e, 0xfbfcfe, 0xdbe6f4, 0xeef4fb, 0xc5d8ee, 0x1e395b, 0xa0afc3, 0xcce8ff,
     0xe5f3ff, TLook::Glass},
    // Office 2010 Blue
    {0xcfddee, 0xffffff, 0x1e395b, 0xe9f0f9, 0xcbdaed, 0xe4ecf7, 0xc4d5eb, 0x1e395b, 0xa5bfe0, 0xfcd669,
     0xfde89b, TLook::Gradient},
    // Office 2010 Silver
    {0xe9ecef, 0xffffff, 0x3b3b3b, 0xffffff, 0xe1e4e8, 0xf7f8f9, 0xd9dde2, 0x3b3b3b, 0xc5c9cf, 0xf9d46d,
     0xfde89b, TLook::Gradient},
    // Office 2010 Black
    {0x3b3b3b, 0x262626, 0xeaeaea, 0x5a5a5a, 0x2c2c2c, 0x444444, 0x1a1a1a, 0xf5f5f5, 0x161616, 0xf3c453,
     0xfbe09a, TLook::Gradient},
    // Metro
    {0xf3f3f3, 0xffffff, 0x1f1f1f, 0xffffff, 0xffffff, 0x0067c0, 0x0067c0, 0xffffff, 0xd0d0d0, 0x0067c0,
     0xe5f1fb, TLook::Flat},
}};

constexpr int FirstSevenTheme = 10;
constexpr char ThemedProperty[] = "tarnwickThemed";

// One sheet for every theme; ${name} stands for a value of the theme.
constexpr char16_t SheetTemplate[] = uR"(
QWidget#navMain, QWidget#tabsView, QStatusBar#barStatus { background: ${panel}; color: ${text}; }
QWidget#navMain { border-bottom: 1px solid ${border}; }
QStatusBar#barStatus { border-top: 1px solid ${border}; }
QStatusBar#barStatus QLabel { background: transparent; color: ${text}; }
QTextBrowser#panelMainCaption, QToolButton#panelOptionsCaption {
    background: ${caption}; color: ${captionText}; border: none; border-bottom: 1px solid ${border};
}
QToolButton#panelOptionsCaption { padding: 2px 4px; text-align: left; }
QToolButton#panelOptionsCaption:hover { background: ${hot}; color: ${hotText}; }
QTextBrowser#panelStat { background: ${base}; color: ${text}; border: none; border-top: 1px solid ${border}; }
THtmlPanel { qproperty-wordColor: ${word}; }
QTreeView#treeFiles { background: ${base}; color: ${text}; border: none; }
QTreeView::item:hover, QTableView::item:hover { background: ${hot}; color: ${hotText}; }
QTreeView::item:selected, QTableView::item:selected { background: ${accent}; color: ${accentText}; }
QToolTip { background: ${base}; color: ${text}; border: 1px solid ${border}; }
QMenu { background: ${base}; color: ${text}; border: 1px solid ${border}; padding: 2px; }
QMenu::item { padding: 3px 24px; background: transparent; border: 1px solid transparent; }
QMenu::item:selected { background: ${hot}; color: ${hotText}; border: 1px solid ${hotBorder}; ${radius} }
QMenu::item:disabled { color: ${disabledText}; }
QMenu::separator { height: 1px; background: ${border}; margin: 3px 6px; }
QToolButton { background: transparent; color: ${text}; border: 1px solid transparent; padding: 2px; ${radius} }
QToolButton:hover { background: ${hot}; color: ${hotText}; border-color: ${hotBorder}; }
QToolButton:pressed, QToolButton:checked { background: ${pressed}; color: ${hotText}; border-color: ${hotBorder}; }
QPushButton {
    background: ${button}; color: ${text}; border: 1px solid ${border}; padding: 3px 14px; min-height: 16px;
    ${radius}
}
QPushButton:hover { background: ${hot}; color: ${hotText}; border-color: ${hotBorder}; }
QPushButton:pressed { background: ${pressed}; }
QPushButton:default, QPushButton:focus { border-color: ${focus}; }
QPushButton:disabled, QToolButton:disabled { color: ${disabledText}; }
QLineEdit {
    background: ${base}; color: ${text}; border: 1px solid ${border}; padding: 1px 3px;
    selection-background-color: ${accent}; selection-color: ${accentText}; ${radius}
}
QLineEdit:focus { border-color: ${focus}; }
QLineEdit:disabled { color: ${disabledText}; }
QComboBox QAbstractItemView {
    background: ${base}; color: ${text}; border: 1px solid ${border};
    selection-background-color: ${hotColor}; selection-color: ${hotText};
}
QCheckBox, QRadioButton { color: ${text}; spacing: 5px; }
QCheckBox:disabled, QRadioButton:disabled { color: ${disabledText}; }
QGroupBox { color: ${title}; border: 1px solid ${border}; margin-top: 1.3em; padding-top: 4px; ${radius} }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; padding: 0 3px; }
QTabWidget::pane { background: ${base}; border: 1px solid ${border}; top: -1px; }
QTabBar::tab {
    background: ${button}; color: ${text}; border: 1px solid ${border}; padding: 3px 10px; margin-right: 1px;
    ${tabRadius}
}
QTabBar::tab:selected { background: ${base}; border-bottom-color: ${base}; }
QTabBar::tab:hover:!selected { background: ${hot}; color: ${hotText}; }
QTableView {
    background: ${base}; color: ${text}; gridline-color: ${border}; border: 1px solid ${border};
    selection-background-color: ${accent}; selection-color: ${accentText};
}
QHeaderView::section {
    background: ${caption}; color: ${captionText}; border: none; border-right: 1px solid ${border};
    border-bottom: 1px solid ${border}; padding: 2px 4px;
}
QTableCornerButton::section { background: ${caption}; border: none; border-bottom: 1px solid ${border}; }
QProgressBar { background: ${base}; color: ${text}; border: 1px solid ${border}; text-align: center; ${radius} }
QProgressBar::chunk { background: ${progress}; }
QSplitter::handle { background: ${window}; }
)";

QColor Mix(QColor from, QColor to, double share) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

bool IsDark(QColor color) {
    return qGray(color.rgb()) < 128;
}

// The relative luminance and the contrast ratio of two colours, as the web's accessibility
// guidelines define them.
double Luminance(QColor color) {
    const auto linear = [](float channel) {
        return channel <= 0.03928f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double Contrast(QColor one, QColor other) {
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The least contrast of text with what it is drawn on.
constexpr double ReadableContrast = 4.5;

// Black or white, whichever stands out more: at least 4.5 to 1 on any colour.
QColor ReadableOn(QColor background) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return Contrast(black, background) >= Contrast(white, background) ? black : white;
}

// The theme's caption text where it stands out on the middle of the caption, else black or white.
QColor CaptionText(const TTheme& theme) {
    const QColor middle = Mix(QColor(theme.CaptionTop), QColor(theme.CaptionBottom), 0.5);
    const QColor text(theme.CaptionText);
    return Contrast(text, middle) >= ReadableContrast ? text : ReadableOn(middle);
}

// The colour of the log's and the captions' words on the lists' background: the dark blue
// of the classic look, or a light blue where it would not stand out.
QColor WordColor(const TTheme& theme) {
    const QColor base(theme.Base);
    const QColor dark(0x15428e);
    const QColor light(0x9cc3ff);
    return Contrast(dark, base) >= Contrast(light, base) ? dark : light;
}

QString Fill(const TTheme& theme, QColor top, QColor bottom) {
    switch (theme.Look) {
    case TLook::Flat:
        return top.name();
    case TLook::Glass:
        return QStringLiteral(
                   "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.45 %2, stop:0.46 %3, "
                   "stop:1 %4)")
            .arg(top.name(), Mix(top, bottom, 0.3).name(), bottom.name(), Mix(top, bottom, 0.6).name());
    case TLook::Gradient:
        break;
    }
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
        .arg(top.name(), bottom.name());
}

QColor DisabledText(const TTheme& theme) {
    return Mix(QColor(theme.Text), QColor(theme.Window), 0.55);
}

const TTheme& ThemeAt(int index) {
    return Themes[static_cast<std::size_t>(ThemeOrDefault(index))];
}

QPalette ThemePalette(const TTheme& theme) {
    const QColor window(theme.Window);
    const QColor base(theme.Base);
    const QColor text(theme.Text);
    const QColor accent(theme.Accent);
    QPalette palette(text, window, window.lighter(130), window.darker(160), window.darker(125), text,
                     Qt::white, base, window);
    palette.setColor(QPalette::AlternateBase, Mix(base, window, 0.35));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, ReadableOn(accent));
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, Mix(text, base, 0.5));
    palette.setColor(QPalette::Link, IsDark(window) ? QColor(0x9cc3ff) : QColor(0x0645ad));
    palette.setColor(QPalette::Shadow, window.darker(250));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, DisabledText(theme));
    return palette;
}

QString ThemeStyleSheet(const TTheme& theme) {
    const QColor window(theme.Window);
    const QColor text(theme.Text);
    const QColor accent(theme.Accent);
    const QColor hot(theme.Hot);
    const QColor caption(theme.CaptionBottom);
    const bool flat = theme.Look == TLook::Flat;
    const QColor buttonTop = Mix(window, Qt::white, IsDark(window) ? 0.12 : 0.6);
    // Group titles take the caption colour where it stands out on the window.
    const QColor title =
        qAbs(qGray(theme.CaptionText) - qGray(theme.Window)) > 100 ? QColor(theme.CaptionText) : text;
    const std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("window"), window.name()},
        {QStringLiteral("base"), QColor(theme.Base).name()},
        {QStringLiteral("text"), text.name()},
        {QStringLiteral("disabledText"), DisabledText(theme).name()},
        {QStringLiteral("panel"), Fill(theme, QColor(theme.PanelTop), QColor(theme.PanelBottom))},
        {QStringLiteral("caption"), Fill(theme, QColor(theme.CaptionTop), caption)},
        {QStringLiteral("captionText"), CaptionText(theme).name()},
        {QStringLiteral("title"), title.name()},
        {QStringLiteral("border"), QColor(theme.Border).name()},
        {QStringLiteral("accent"), accent.name()},
        {QStringLiteral("accentText"), ReadableOn(accent).name()},
        {QStringLiteral("focus"), Mix(accent, text, 0.35).name()},
        {QStringLiteral("progress"), Fill(theme, accent.lighter(125), accent)},
        {QStringLiteral("hot"), Fill(theme, Mix(hot, Qt::white, 0.5), hot)},
        // Selections take one colour: a gradient there paints black.
        {QStringLiteral("hotColor"), hot.name()},
        {QStringLiteral("hotText"), ReadableOn(hot).name()},
        {QStringLiteral("hotBorder"), (flat ? hot.darker(115) : hot.darker(150)).name()},
        {QStringLiteral("pressed"), Fill(theme, hot.darker(115), hot)},
        {QStringLiteral("button"), Fill(theme, buttonTop, window)},
        {QStringLiteral("word"), WordColor(theme).name()},
        {QStringLiteral("radius"), flat ? QString() : QStringLiteral("border-radius: 3px;")},
        {QStringLiteral("tabRadius"),
         flat ? QString() : QStringLiteral("border-top-left-radius: 3px; border-top-right-radius: 3px;")},
    };
    QString sheet = QString::fromUtf16(SheetTemplate);
    for (const auto& [name, value] : values)
        sheet.replace(QStringLiteral("${%1}").arg(name), value);
    return sheet;
}

} // namespace

int ThemeOrDefault(int index) {
    return index >= 0 && index < static_cast<int>(Themes.size()) ? index : DefaultTheme;
}

void ApplyTheme(QApplication& application, int index) {
    Q_ASSERT(ThemeList().size() == static_cast<qsizetype>(Themes.size()));
    const TTheme& theme = ThemeAt(index);
    // Fusion is set once: a new style repolishes every widget, and under a style sheet the
    // application's style is a wrapper that no longer tells which style it wraps.
    if (!application.property(ThemedProperty).toBool()) {
        application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        application.setProperty(ThemedProperty, true);
    }
    application.setPalette(ThemePalette(theme));
    application.setStyleSheet(ThemeStyleSheet(theme));
}

bool IsFlatTheme(int index) {
    return ThemeAt(index).Look == TLook::Flat;
}

bool UsesSevenStartButton(int index) {
    return ThemeOrDefault(index) >= FirstSevenTheme;
}
