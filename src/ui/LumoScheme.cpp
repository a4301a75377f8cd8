/*
 * Makes "lumo" known to Qt WebEngine as a path-style local scheme and gives a profile one handler,
 * which denies each request that reaches it.
 */
#include "ui/LumoScheme.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

const QByteArray SchemeName = QByteArrayLiteral("lumo");

} // namespace

void RegisterLumoScheme() {
    // An unregistered name gives back a scheme with an empty name, so a repeated call returns
    // here.
    if (QWebEngineUrlScheme::schemeByName(SchemeName).name() == SchemeName)
        return;
    QWebEngineUrlScheme scheme(SchemeName);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void TLumoSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
}

void InstallLumoSchemeHandler(QWebEngineProfile& profile) {
    if (!profile.urlSchemeHandler(SchemeName))
        profile.installUrlSchemeHandler(SchemeName, new TLumoSchemeHandler(&profile));
}
