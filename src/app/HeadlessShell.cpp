#include "app/HeadlessShell.h"

#include <QDir>
#include <QFileInfo>

void THeadlessShell::Select(const QString& path) {
    Selection.HasNodes = true;
    Selection.HasSelection = true;
    Selection.Path = path;
    Selection.NodeText = QFileInfo(path).fileName();
}

void THeadlessShell::ShowLogLines(const QString& html, int height) {
    LogHtml = html;
    LogHeight = height;
}

void THeadlessShell::SetProgressPosition(int bar, qint64 position) {
    if (bar >= 0 && bar < int(ProgressPosition.size()))
        ProgressPosition[size_t(bar)] = position;
}

void THeadlessShell::SetProgressMaximum(int bar, qint64 maximum) {
    if (bar >= 0 && bar < int(ProgressMaximum.size()))
        ProgressMaximum[size_t(bar)] = maximum;
}

QString THeadlessShell::AskExtractFolder(const QString& startFolder) {
    ++FolderQuestions;
    FolderQuestionStart = startFolder;
    return SaveFolder;
}

QString THeadlessShell::AskPackageFileName(const QString& proposedName) {
    ProposedNames << proposedName;
    return SaveFolder.isEmpty() ? QString() : QDir(SaveFolder).filePath(proposedName);
}
