#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Names of the text databases in the folder for which the build's staging step found newer shipped
// texts but kept the staged copy because the user had edited it (it leaves NAME.newer holding the
// new texts' hash). Each is reported once: the notice becomes NAME.told with the same hash.
QStringList TakeNewerTextNotices(const QString& textFolder);
// Names of the user's copies in userFolder whose shipped database in programFolder is no longer
// the one they were made from (NAME.shipped holds that one's hash). Each shipped version is
// reported once: its hash goes to NAME.told in userFolder.
QStringList TakeNewerEditionNotices(const QString& userFolder, const QString& programFolder);
// The SHA-256 of a file as hex digits and a line end, as NAME.shipped holds it; empty when the
// file cannot be read.
QByteArray ShippedFileHash(const QString& path);
