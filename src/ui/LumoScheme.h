#pragma once

#include <QWebEngineUrlSchemeHandler>

// Makes "lumo" a scheme the web engine knows. Must run before the application object
// exists.
void RegisterLumoScheme();

// Answers requests for "lumo" addresses that reach the network side: there is nothing to
// load, a command link is handled before its navigation starts. Without a handler the
// engine blocks such links before the page is asked about them.
class TLumoSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT

public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override;
};

// Installs one handler on the profile, owned by it.
void InstallLumoSchemeHandler(class QWebEngineProfile& profile);
