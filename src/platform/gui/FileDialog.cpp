/*
 * Runs an open or save dialog set up from the framework's flags and filter string, and keeps what
 * the user chose. DoModal converts the filter, presets the folder, name and filter, lets
 * OnInitDialog adapt the dialog and then runs it through RunFileDialog. The outcome stays in
 * m_paths and m_filterIndex, from which the getters take their parts. Before a run, and after a
 * cancelled one, the path getters return empty results.
 */
#include "platform/gui/FileDialog.h"

#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ModalRuns.h"
#include "platform/gui/WinApp.h"
#include "platform/gui/Wnd.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {
// The patterns of a converted filter "Name (*.a *.b)".
QStringList PatternsOf(const QString& filter)
{
    // Matches only a group at the very end: "Text (old) (*.a *.b)" gives *.a and *.b. A filter
    // without one gives an empty list.
    static const QRegularExpression group(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = group.match(filter);
    return match.hasMatch() ? match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
}
}  // namespace

CFileDialog::CFileDialog(bool open, const QString& defaultExt, const QString& fileName, unsigned flags,
                         const QString& filter, CWnd* parent)
    : m_open(open), m_defaultExt(defaultExt), m_fileName(fileName), m_flags(flags), m_filter(filter), m_parent(parent)
{
}

CFileDialog::~CFileDialog() = default;

QStringList CFileDialog::ConvertFilter(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    static const QRegularExpression trailingGroup(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Names and patterns come in pairs; a last name without patterns is dropped. "Text
    // (*.txt)|*.txt;*.log|All (*.*)|*.*||" gives "Text (*.txt *.log)" and "All (*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        if (name.isEmpty())
            break;  // the "||" end
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // Qt takes "*.*" literally and would hide names without a dot.
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        QString text = name;
        // The name's own group goes, so that the patterns are not listed twice.
        text.remove(trailingGroup);
        result.append(text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return result;
}

int CFileDialog::DoModal()
{
    // Without a parent of its own the dialog belongs to the main window, if there is one.
    QWidget* parent = m_parent ? m_parent->GetWidget() : (AfxGetMainWnd() ? AfxGetMainWnd()->GetWidget() : nullptr);
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (m_open)
        dialog.setFileMode((m_flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(m_flags & OFN_OVERWRITEPROMPT));
    if (!m_defaultExt.isEmpty())
        dialog.setDefaultSuffix(m_defaultExt);
    const QStringList filters = ConvertFilter(m_filter);
    // The filters must be set before selectNameFilter below, which can only pick one of them.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!m_fileName.isEmpty()) {
        const QFileInfo info(m_fileName);
        // A bare name leaves the dialog's folder alone; only a name with a slash sets it.
        if (m_fileName.contains(QLatin1Char('/')))
            dialog.setDirectory(info.absolutePath());
        // A wildcard name only says which files to show: the filter that holds it is chosen, and
        // only a pattern of no filter becomes a filter of its own.
        if (info.fileName().contains(QLatin1Char('*')) || info.fileName().contains(QLatin1Char('?'))) {
            const QString pattern = info.fileName();
            const auto holder = std::find_if(filters.begin(), filters.end(), [&](const QString& filter) {
                return PatternsOf(filter).contains(pattern);
            });
            if (holder != filters.end())
                dialog.selectNameFilter(*holder);
            else
                dialog.setNameFilters(QStringList{pattern} + filters);
        } else if (!info.fileName().isEmpty())
            dialog.selectFile(info.fileName());
    }
    OnInitDialog(dialog);
    const ModalAnswer answer = RunFileDialog(dialog);
    // A cancelled run also clears the paths of an earlier one.
    m_paths = answer.result == IDOK ? answer.files : QStringList();
    // A scripted answer names its filter in its choice; a real run reports the one selected.
    const QString chosenFilter = answer.choice.isEmpty() ? dialog.selectedNameFilter() : answer.choice;
    // The second filter gives 2. A filter that is not in the list, such as a wildcard added above,
    // has index -1, which is raised to 0 and reported as 1.
    m_filterIndex = filters.isEmpty() ? 0 : int(std::max<qsizetype>(filters.indexOf(chosenFilter), 0)) + 1;
    // An accepted dialog without any file counts as cancelled.
    return m_paths.isEmpty() ? IDCANCEL : IDOK;
}

void CFileDialog::OnInitDialog(QFileDialog&) {}

QString CFileDialog::GetFileName() const
{
    return QFileInfo(GetPathName()).fileName();
}

QString CFileDialog::GetFileExt() const
{
    const QString name = GetFileName();
    // The last dot decides: "a.tar.gz" has the extension "gz" and, in GetFileTitle, the title
    // "a.tar".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString CFileDialog::GetFileTitle() const
{
    const QString name = GetFileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString CFileDialog::GetFolderPath() const
{
    return GetPathName().isEmpty() ? QString() : QFileInfo(GetPathName()).absolutePath();
}
