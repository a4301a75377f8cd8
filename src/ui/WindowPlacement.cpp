#include "ui/WindowPlacement.h"

#include "settings/SettingsStore.h"

#include <QByteArray>
#include <QMainWindow>
#include <QSplitter>

#include <algorithm>

namespace {

const QString Window = QStringLiteral("Window");
const QString Geometry = QStringLiteral("Geometry");
const QString TreeWidth = QStringLiteral("TreeWidth");
// The tree opens at least this wide, even when it was hidden or narrow at the end.
constexpr int OpeningTreeWidth = 236;

} // namespace

bool RestoreWindowPlacement(QMainWindow& window, QSplitter& split, const TSettingsStore& store) {
    const QByteArray geometry = QByteArray::fromBase64(store.ReadString(Window, Geometry, {}).toLatin1());
    bool maximized = false;
    if (!geometry.isEmpty() && window.restoreGeometry(geometry)) {
        // The window opens at its normal geometry; the caller maximises it later.
        maximized = window.isMaximized();
        if (maximized)
            window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    }
    const QList<int> sizes = split.sizes();
    const int total = std::max(sizes.value(0) + sizes.value(1), window.width());
    const int tree = std::max(store.ReadInteger(Window, TreeWidth, OpeningTreeWidth), OpeningTreeWidth);
    split.setSizes({tree, std::max(0, total - tree)});
    return maximized;
}

void SaveWindowPlacement(const QMainWindow& window, const QSplitter& split, TSettingsStore& store) {
    store.WriteString(Window, Geometry, QString::fromLatin1(window.saveGeometry().toBase64()));
    store.WriteInteger(Window, TreeWidth, split.sizes().value(0));
}
