#pragma once

#include <QString>

struct TReportContext;

// What the page frame shows around a page the program makes up (a plan, the journal, the
// collection's pages), which has no file of its own.
struct TGeneratedFrame {
    // The page kind: the template's section and the page's caption key.
    QString Kind;
    // The caption when the page settings name none.
    QString DefaultCaption;
    // The name in the frame's title, as plain text.
    QString Name;
    // The file or folder the page is about.
    QString Path;
};

// Fills the frame's placeholders of page, with view as the page's body.
void FillGeneratedFrame(TReportContext& context, QString& page, const QString& view,
                        const TGeneratedFrame& frame);
