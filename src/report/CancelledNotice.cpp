#include "report/CancelledNotice.h"

#include "report/PageText.h"

QString CancelledNotice(const QString& text) {
    return QStringLiteral("<div class=\"notice cancelled\"><p>") + PageText(text) +
           QStringLiteral("</p></div>");
}
