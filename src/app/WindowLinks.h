#pragma once

#include <QString>

class TApplication;
enum class TPopupCommand;

// The window's way into a command link. A link that installs, uninstalls or extracts a
// folder, an unpacked archive or a bundle shows the preview of its changes first
// (PreviewChange); the preview's links, the undo journal's ("lumo://Jrnl/Show/",
// "lumo://Jrnl/Undo/N", "lumo://Jrnl/Drop/") and the cache cleaning link
// ("lumo://Game/Wipe/") run here; every other link runs as DispatchURL runs it. A single
// package or packed file runs at once: its log line says where it went and Undo takes it
// back. Returns whether the navigation is to be cancelled.
bool DispatchWindowLink(TApplication& app, const QString& address);

// The tree menu's way: its folder, archive and bundle commands show the preview first; the
// others run as RunPopupCommand runs them.
void RunWindowPopupCommand(TApplication& app, TPopupCommand command, const QString& path);
