#pragma once

#include <QIcon>
#include <QImage>

// The program's pictures, painted in code: flat shapes with a darker outline, drawn in a
// 16-unit square scaled to each size. Icons are built once and kept; call these on the GUI
// thread, with a QGuiApplication in existence (QIcon and QPixmap need one).

// Icons of the content tree, by picture index:
// 0 folder, 1 open folder, 3 fixed drive, 4 network drive, 5 optical disc, 6 other drive,
// 7 Sims3Pack bundle, 8 package, 9 JPEG image, 10 PNG image, 11 BMP image, 12 any other file,
// 13 the root ("Computer"), 14 archive, 15 removable drive. 2 is the folder too; indexes
// outside 0..15 give the plain file icon. Each holds a 16 and a 32 pixel picture.
QIcon TreeIcon(int index);

// Pictures of the operation log's lines and captions, by index, 16x16 at device pixel ratio 1:
// 0 the path caption, 1 notice "uncertain", 2 information, 4 progress, 5 finished, 6 failed,
// 8 bookmarks, 10 statistics, 13 start of a view, 14 start of a command; any other index a
// small dot.
QImage LogImage(int index);

// The program's own (window) icon.
QIcon AppIcon();
// The start button's picture: the classic look or the "seven" look.
QIcon StartButtonIcon(bool seven);

enum class TToolIcon {
    Tree,
    Bookmarks,
    BookmarksList,
    Help,
    InsertTab,
    CloseTab,
    Refresh,
    Install,
    Uninstall,
    Extract,
    Trash,
    Delete,
    FileManager,
    Print
};
QIcon ToolIcon(TToolIcon icon);
