#include "report/GeneratedPage.h"

#include "base/LinkArgument.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"

void FillGeneratedFrame(TReportContext& context, QString& page, const QString& view,
                        const TGeneratedFrame& frame) {
    TPlaceholderValues()
        .Set(TPlaceholder::FView, view)
        .Set(TPlaceholder::FTemplate, frame.Kind)
        .Set(TPlaceholder::FCaption,
             context.Settings.ReadPageText(frame.Kind, QStringLiteral("Caption"), frame.DefaultCaption))
        .Set(TPlaceholder::FName, PageText(frame.Name))
        .Set(TPlaceholder::FSize, QStringLiteral("0"))
        .Set(TPlaceholder::FFullName, PagePath(frame.Path))
        .Set(TPlaceholder::FLink, EncodeLinkArgument(frame.Path))
        .Set(TPlaceholder::FPath, PagePath(frame.Path))
        .Set(TPlaceholder::SBlank, QStringLiteral("../data/res/blank.png"))
        .Fill(page);
}
