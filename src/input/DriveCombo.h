#pragma once

#include "platform/gui/Wnd.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;

// A place charts can be kept under: the home folder, a mounted volume or the file-system root.
struct DriveVolume
{
    QString path;   // without a trailing '/', except the root "/"
    QString label;  // the volume's name; empty when it has none or cannot be read
    bool ready = true;
};

// The list of the places the folder tree can start from. Linux has no drive letters: the
// entries are the home folder, each volume mounted under /media, /mnt or /run/media, and "/",
// each shown as its path and, when it has one, its label.
class CDriveCombo : public CWnd
{
public:
    using VolumeSource = std::function<std::vector<DriveVolume>()>;

    // The home folder, the mounted volumes (ready or not) and the root, in that order.
    static std::vector<DriveVolume> SystemVolumes();
    // Of several paths, the one that leads the folder longest (whole names only); -1 for none.
    static int DriveOf(const QStringList& drives, const QString& folder);

    CDriveCombo();
    // Tests give a fixed mount list.
    void SetVolumeSource(VolumeSource source) { m_source = std::move(source); }

    bool Create(const QRect& rect, CWnd* parent, UINT id);
    QComboBox* GetComboBox() const;

    // Fills the entries and selects the drive of the folder; returns 1.
    int Fill(const QString& currentFolder);
    // Whether the entry's place can be read now; when not, "Drive %s: is not ready." with its
    // path in a box titled "Error", and 0.
    int IsDriveReady(int index);
    // Selects the entry the folder lies under.
    void SelectDrive(const QString& folder);

    int GetCount() const;
    int GetCurSel() const;
    bool SetCurSel(int index);
    QString GetLBText(int index) const;
    QString GetDrivePath(int index) const;
    QStringList GetDrivePaths() const { return m_paths; }

private:
    VolumeSource m_source;
    QStringList m_paths;  // of the entries, in their order
};
