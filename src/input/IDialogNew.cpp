/*
 * Keeps one process-wide factory through which new-chart dialogs are made, and words the replace
 * question.
 */
#include "input/IDialogNew.h"

#include "input/InputIds.h"
#include "platform/core/StringTable.h"

#include <QDir>

namespace {
DialogNewFactory& Factory()
{
    static DialogNewFactory factory;
    return factory;
}
} // namespace

DialogNewFactory InstallDialogNewFactory(DialogNewFactory factory)
{
    DialogNewFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

std::unique_ptr<IDialogNew> CreateDialogNew(CWnd* parent)
{
    return Factory() ? Factory()(parent) : nullptr;
}

QString ReplaceChartQuestion(const QString& path)
{
    // Both markers are filled in one pass, so a "%1" or "%2" inside the path stays as it is.
    return QStringLiteral("%1\n%2\n¿Desea reemplazarlo?")
        .arg(LoadString(InputIds::kStrChartExists), QDir::toNativeSeparators(path));
}
