#pragma once

#include "platform/gui/Dialog.h"

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <set>
#include <utility>
#include <vector>

#include <sys/types.h>

// A name against a pattern: '*' any run of characters, '?' any one character, every other
// character equal in lower case; the whole name must be used.
bool MatchWildcard(const QString& pattern, const QString& name);

// The progress window that rebuilds the known-chart list: it walks the user's folders for chart
// files, asks about files of the same name found twice, saves "Users.dat" once and closes itself.
// The walk runs folder by folder from the event loop, so the window paints while it goes. A run
// answered without showing the window (a script, no screen) walks all at once.
class QLabel;

class CFinder : public CDialog
{
public:
    static constexpr UINT IDD = 158;
    static constexpr UINT IDC_HEADING = 1015;
    static constexpr UINT IDC_FOLDER = 1003;
    static constexpr UINT IDC_PLACEHOLDER = 1004;
    static constexpr UINT IDC_ANIMATION = 8000;
    static constexpr UINT kAnimationResource = 165;
    static constexpr UINT_PTR kStartTimer = 1;
    static constexpr UINT kStartDelayMs = 1000;
    static constexpr UINT_PTR kStepTimer = 2;
    static constexpr UINT_PTR kFrameTimer = 3;
    static constexpr UINT kFramePeriodMs = 110;
    // Folders are walked for this long before the window gets its events again.
    static constexpr int kSliceMs = 25;

    explicit CFinder(CWnd* parent = nullptr);
    ~CFinder() override;

    // The folders walked: the home folder ($ORVANTA_HOME when set) and the chart folder (walked
    // only when the home walk did not reach it, and with $ORVANTA_HOME set only when it lies
    // inside it); never the file-system root.
    static QStringList SearchRoots();

    int DoModal() override;
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    // The walk has no cancel.
    void OnCancel() override;

    // The walk in steps: empty the list and queue the roots; one folder (false when none is
    // left); save the list.
    void BeginScan();
    bool ScanNextFolder();
    void EndScan();
    // The folder being searched, as 1003 shows it.
    const QString& CurrentFolder() const { return m_current; }
    bool IsFinished() const { return m_finished; }

private:
    struct Folder
    {
        QByteArray path;
        dev_t device = 0;
        ino_t inode = 0;
        bool root = false;
    };
    void AddChartFile(const QString& path);
    void ShowCurrentFolder();
    void StartAnimation();
    void StopAnimation();

    std::vector<Folder> m_pending;
    std::set<std::pair<dev_t, ino_t>> m_visited;
    QHash<QString, QStringList> m_byName;  // case-folded file name -> listed paths
    bool m_ignoreAll = false;
    bool m_scanning = false;
    bool m_finished = false;
    QString m_current;
    std::vector<QPixmap> m_frames;
    QPointer<QLabel> m_animation;
    std::size_t m_frame = 0;
};
