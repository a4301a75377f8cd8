// Writes the program's icon as PNG pictures of the hicolor theme's sizes:
// make_icons FOLDER NAME writes FOLDER/<size>x<size>/apps/NAME.png.
#include "ui/IconSet.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Painting needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: make_icons FOLDER NAME\n");
        return 2;
    }
    const QIcon icon = AppIcon();
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments[1]).arg(size);
        const QString file = folder + QStringLiteral("/") + arguments[2] + QStringLiteral(".png");
        const QImage picture = icon.pixmap(QSize(size, size)).toImage();
        if (picture.size() != QSize(size, size) || !QDir().mkpath(folder) || !picture.save(file)) {
            std::fprintf(stderr, "Cannot write %s\n", qUtf8Printable(file));
            return 1;
        }
    }
    return 0;
}
