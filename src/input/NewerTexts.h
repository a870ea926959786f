#pragma once

#include <QString>
#include <QStringList>

// Names of the text databases in the folder for which the build's staging step found newer shipped
// texts but kept the staged copy because the user had edited it (it leaves NAME.newer holding the
// new texts' hash). Each is reported once: the notice becomes NAME.told with the same hash.
QStringList TakeNewerTextNotices(const QString& textFolder);
