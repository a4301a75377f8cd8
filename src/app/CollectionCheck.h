#pragma once

#include <QString>

#include <functional>

class TApplication;
struct TCommandLink;

// Builds a page of the collection's views into "report/report.htm" as a view of the folder
// and sends the report view there: fill puts its view into the page, between the page's
// BeginPage and EndPage; what it raises leaves an error line in the log under source. The
// page stays until the selection changes. Does nothing while an operation or a view is
// under way.
void ShowCollectionPage(TApplication& app, const QString& folder, const QString& source,
                        const std::function<void(QString& page)>& fill);

// Brings the index of the folder up to date and shows what is wrong with its collection as
// the report page, the files read counted on the first progress bar; the window handles its
// events between the groups of files read.
void CheckCollection(TApplication& app, const QString& folder);

// The links of the check's page that change a file and then check the collection again
// ("lumo://Pack/Unis/FILE::FOLDER" uninstalls the package, "lumo://File/Trsh/FILE::FOLDER"
// moves the file to the trash through the undo journal after the player confirms,
// "lumo://Mods/Deep/MODS::FOLDER" adds the lines Resource.cfg lacks, AddReachLines), each a
// command of the log. A FILE that is no file of the FOLDER (CheckFileOfFolder) gives an
// error line and nothing is done. False for any other link.
bool RunCollectionLink(TApplication& app, const TCommandLink& link);
