#pragma once

#include <QString>

// What installing and extracting ask the user, and the request to edit a package. An
// answer left empty cancels; without a user every question is cancelled.
class TInstallQuestions {
public:
    TInstallQuestions() = default;
    TInstallQuestions(const TInstallQuestions&) = delete;
    TInstallQuestions& operator=(const TInstallQuestions&) = delete;
    virtual ~TInstallQuestions() = default;

    // The folder to extract a bundle into, starting the question in startFolder.
    virtual QString AskExtractFolder(const QString& /*startFolder*/) { return {}; }
    // The file to save a package as, proposing the name.
    virtual QString AskPackageFileName(const QString& /*proposedName*/) { return {}; }
    // Shows the CAS part editor on the package until the user closes it.
    virtual void ShowEditor(const QString& /*fileName*/) {}
};
