/*
 * Offers the places charts can be kept under in a combo box and works out which of them a folder
 * belongs to. The volume source supplies the entries; Fill writes them to the combo and, in step,
 * to m_paths, so one index serves both. SelectDrive passes m_paths to DriveOf and shows the
 * winner. Readiness is not kept from the fill: IsDriveReady asks the source again.
 */
#include "input/DriveCombo.h"

#include "platform/core/ModalHook.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

const char* const kVolumeParents[] = {"/media/", "/mnt/", "/run/media/"};

QString WithoutTrailingSlash(QString path)
{
    // Stops at one character, so the root "/" survives while "/mnt/a//" becomes "/mnt/a".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString EntryText(const DriveVolume& volume)
{
    return volume.label.isEmpty() || !volume.ready ? volume.path
                                                   : QStringLiteral("%1 (%2)").arg(volume.path, volume.label);
}

bool IsReadableFolder(const QString& path)
{
    const QFileInfo info(path);
    // On a folder the execute permission is the right to enter it, so reading alone is not enough.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

}  // namespace

std::vector<DriveVolume> CDriveCombo::SystemVolumes()
{
    std::vector<DriveVolume> volumes;
    // Home goes in first; Fill keeps the first of equal paths, so a later volume with the same
    // path adds no second entry.
    volumes.push_back({WithoutTrailingSlash(QDir::homePath()), QString(), IsReadableFolder(QDir::homePath())});
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        bool removable = false;
        for (const char* parent : kVolumeParents)
            removable = removable || root.startsWith(QLatin1String(parent));
        // The root and the system's own mounts drop out here; the root is added by hand at the
        // end.
        if (!removable || !storage.isValid())
            continue;
        // A drive without a medium shows no label and asks for nothing.
        const bool ready = storage.isReady() && IsReadableFolder(root);
        volumes.push_back({WithoutTrailingSlash(root), ready ? storage.name() : QString(), ready});
    }
    const QStorageInfo system = QStorageInfo::root();
    volumes.push_back({QStringLiteral("/"), system.name(), true});
    return volumes;
}

int CDriveCombo::DriveOf(const QStringList& drives, const QString& folder)
{
    const QString path = WithoutTrailingSlash(QDir::cleanPath(folder));
    int best = -1;
    for (int i = 0; i < drives.size(); ++i) {
        const QString& drive = drives[i];
        // "/mnt/a" leads "/mnt/a/x" but not "/mnt/ab", whose next character is no slash. That
        // character exists, because equal paths were accepted before. The root needs its own test,
        // as it already ends in the slash.
        const bool leads = path == drive || drive == QLatin1String("/")
            || (path.startsWith(drive) && path.at(drive.size()) == u'/');
        // The longest path wins: for "/mnt/a/x", "/mnt/a" beats "/".
        if (leads && (best < 0 || drive.size() > drives[best].size()))
            best = i;
    }
    return best;
}

CDriveCombo::CDriveCombo() : m_source(&CDriveCombo::SystemVolumes) {}

bool CDriveCombo::Create(const QRect& rect, CWnd* parent, UINT id)
{
    auto* combo = new QComboBox(parent ? parent->GetWidget() : nullptr);
    combo->setEditable(false);
    if (!rect.isNull())
        combo->setGeometry(rect);
    if (!Attach(combo, id)) {
        delete combo;
        return false;
    }
    // The user's choices reach the parent as CBN_SELCHANGE under the control's id.
    if (parent)
        parent->WireControl(combo, id);
    combo->show();
    return true;
}

QComboBox* CDriveCombo::GetComboBox() const
{
    return qobject_cast<QComboBox*>(GetWidget());
}

int CDriveCombo::Fill(const QString& currentFolder)
{
    QComboBox* combo = GetComboBox();
    if (!combo)
        return 0;
    // Clearing and refilling change the current index, which the parent must not take for a choice
    // by the user.
    const QSignalBlocker quiet(combo);
    combo->clear();
    m_paths.clear();
    for (const DriveVolume& volume : m_source()) {
        // A skipped volume must be missing from both lists, or the combo's indexes would no longer
        // match m_paths.
        if (volume.path.isEmpty() || m_paths.contains(volume.path))
            continue;
        m_paths << volume.path;
        combo->addItem(EntryText(volume));
    }
    SelectDrive(currentFolder);
    return 1;
}

int CDriveCombo::IsDriveReady(int index)
{
    const QString path = GetDrivePath(index);
    // An index outside the list ends here without a message box.
    if (path.isEmpty())
        return 0;
    // Asked again now: a medium may have gone since the list was filled.
    bool ready = false;
    // A volume the source no longer lists leaves ready false and so counts as not ready.
    for (const DriveVolume& volume : m_source())
        if (volume.path == path)
            ready = volume.ready;
    if (ready && IsReadableFolder(path))
        return 1;
    MessageBoxWithCaption(QStringLiteral("La unidad %1 no está preparada.").arg(path), QStringLiteral("Error"),
                          MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

void CDriveCombo::SelectDrive(const QString& folder)
{
    const int index = DriveOf(m_paths, folder);
    if (index >= 0)
        SetCurSel(index);
}

int CDriveCombo::GetCount() const
{
    return GetComboBox() ? GetComboBox()->count() : 0;
}

int CDriveCombo::GetCurSel() const
{
    return GetComboBox() ? GetComboBox()->currentIndex() : -1;
}

bool CDriveCombo::SetCurSel(int index)
{
    QComboBox* combo = GetComboBox();
    // An index of -1 is let through: it clears the selection.
    if (!combo || index < -1 || index >= combo->count())
        return false;
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
    return true;
}

QString CDriveCombo::GetLBText(int index) const
{
    return GetComboBox() ? GetComboBox()->itemText(index) : QString();
}

QString CDriveCombo::GetDrivePath(int index) const
{
    return index >= 0 && index < m_paths.size() ? m_paths[index] : QString();
}
