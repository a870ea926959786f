#include "input/Finder.h"

#include "input/ExistingFile.h"
#include "input/InputIds.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "platform/core/Archive.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Resources.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QtDebug>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString kFilePattern = QStringLiteral("*.kvd");
const QRgb kAnimationMask = qRgb(0xC0, 0xC0, 0xC0);

bool IsRecycleBin(const QString& name)
{
    return name.compare(QLatin1String("Recycled"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Recycler"), Qt::CaseInsensitive) == 0;
}

bool IsChart(const QString& path)
{
    try {
        return CIO::IsChartFile(path) != 0;
    } catch (const CArchiveException&) {
        // A file too short for its magic is simply no chart.
        return false;
    }
}

bool CaseInsensitiveLess(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

} // namespace

bool MatchWildcard(const QString& pattern, const QString& name)
{
    qsizetype p = 0, n = 0;
    // Where the last '*' stood and the name position it now covers up to: on a mismatch the
    // star takes one more character and the rest of the pattern is tried again.
    qsizetype star = -1, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p].toLower() == name[n].toLower())) {
            ++p;
            ++n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

CFinder::CFinder(CWnd* parent) : CDialog(IDD, parent)
{
    SetDialogSize(QSize(234, 20));
}

CFinder::~CFinder() = default;

QStringList CFinder::SearchRoots()
{
    const QString home = qEnvironmentVariable("ORVANTA_HOME");
    // A home of its own is all the program may touch: a chart folder stored outside it (another
    // home's, the user's real one) is neither walked nor offered for deletion.
    const QString own = home.isEmpty() ? QString() : QDir::cleanPath(QDir(home).absolutePath());
    QStringList roots;
    for (const QString& folder : {home.isEmpty() ? QDir::homePath() : home, CIO().GetChartFolder()}) {
        if (folder.isEmpty())
            continue;
        const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
        if (!own.isEmpty() && clean != own && !clean.startsWith(own + u'/'))
            continue;
        if (clean != QLatin1String("/") && !roots.contains(clean))
            roots.append(clean);
    }
    return roots;
}

int CFinder::DoModal()
{
    m_finished = false;
    const int result = CDialog::DoModal();
    if (!m_finished) {
        if (!m_scanning)
            BeginScan();
        while (ScanNextFolder()) {
        }
        EndScan();
    }
    return result;
}

void CFinder::CreateControls()
{
    if (QDialog* dialog = GetDialog()) {
        dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        // No caption is drawn, but the window still names itself to the window list and to
        // whoever answers its modal run.
        dialog->setWindowTitle(LoadString(InputIds::kStrUpdatingFiles));
    }
    // Without a caption the window gets its edge from a frame behind the controls.
    auto* edge = new QFrame(GetWidget());
    edge->setFrameStyle(QFrame::Panel | QFrame::Raised);
    edge->setGeometry(GetWidget()->rect());
    edge->lower();
    AddControl(IDC_HEADING, new QLabel, QRect(46, 0, 185, 8));
    auto* folder = new QLabel;
    folder->setTextFormat(Qt::PlainText);
    AddControl(IDC_FOLDER, folder, QRect(46, 9, 185, 8));
    QWidget* placeholder = AddControl(IDC_PLACEHOLDER, new QLabel, QRect(0, 0, 23, 19));
    auto* animation = new QLabel(placeholder);
    animation->setAlignment(Qt::AlignCenter);
    animation->setGeometry(placeholder->rect());
    SetControlId(animation, IDC_ANIMATION);
    m_animation = animation;
    m_frames.clear();
    const QImage strip = Resources::LoadBitmap(kAnimationResource);
    const int side = strip.height();
    for (int i = 0; side > 0 && (i + 1) * side <= strip.width(); ++i)
        m_frames.push_back(Resources::StripImage(strip, i, side, side, kAnimationMask));
    if (!m_frames.empty())
        animation->setPixmap(m_frames.front());
    // The picture sits inside the window's edge, whole: the placeholder grows to a frame's size
    // where the dialog units make it smaller, and the window grows with it.
    const int inset = edge->frameWidth();
    QRect box(QPoint(inset, inset), placeholder->size().expandedTo(QSize(side, side)));
    placeholder->setGeometry(box);
    animation->setGeometry(placeholder->rect());
    QWidget* window = GetWidget();
    if (window->height() < box.bottom() + 1 + inset) {
        window->resize(window->width(), box.bottom() + 1 + inset);
        edge->setGeometry(window->rect());
    }
}

bool CFinder::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItemAs<QLabel>(IDC_HEADING)->setText(LoadString(InputIds::kStrUpdatingFiles));
    SetTimer(kStartTimer, kStartDelayMs);
    return true;
}

void CFinder::OnCancel() {}

void CFinder::OnTimer(UINT_PTR id)
{
    if (id == kStartTimer) {
        KillTimer(kStartTimer);
        StartAnimation();
        BeginScan();
        SetTimer(kStepTimer, 0);
    } else if (id == kStepTimer) {
        // Re-armed only after the slice: a duplicate question inside it must not start another.
        KillTimer(kStepTimer);
        QElapsedTimer slice;
        slice.start();
        bool more = true;
        while (more && slice.elapsed() < kSliceMs)
            more = ScanNextFolder();
        ShowCurrentFolder();
        if (!more)
            EndScan();
        else if (IsWindow())
            SetTimer(kStepTimer, 0);
    } else if (id == kFrameTimer && !m_frames.empty()) {
        m_frame = (m_frame + 1) % m_frames.size();
        if (m_animation)
            m_animation->setPixmap(m_frames[m_frame]);
    }
}

void CFinder::StartAnimation()
{
    m_frame = 0;
    if (!m_frames.empty())
        SetTimer(kFrameTimer, kFramePeriodMs);
}

void CFinder::StopAnimation()
{
    KillTimer(kFrameTimer);
}

void CFinder::ShowCurrentFolder()
{
    auto* label = GetDlgItemAs<QLabel>(IDC_FOLDER);
    if (!label)
        return;
    // Deep folders keep their start and their own name in view.
    const QString shown = QDir::toNativeSeparators(m_current);
    label->setText(label->fontMetrics().elidedText(shown, Qt::ElideMiddle, label->width()));
}

void CFinder::BeginScan()
{
    m_scanning = true;
    m_ignoreAll = false;
    m_pending.clear();
    m_visited.clear();
    m_byName.clear();
    g_KnownChartFiles.clear();
    const QStringList roots = SearchRoots();
    // Taken from the back: the home folder first.
    for (auto it = roots.crbegin(); it != roots.crend(); ++it) {
        struct stat st{};
        if (stat(QFile::encodeName(*it).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        m_pending.push_back({QFile::encodeName(*it), st.st_dev, st.st_ino, true});
    }
}

bool CFinder::ScanNextFolder()
{
    while (!m_pending.empty()) {
        const Folder folder = std::move(m_pending.back());
        m_pending.pop_back();
        // A folder reached twice (the chart folder inside the home) is walked once.
        if (!m_visited.insert({folder.device, folder.inode}).second)
            continue;
        m_current = QFile::decodeName(folder.path);
        DIR* dir = opendir(folder.path.constData());
        if (!dir)
            return true;  // a folder that cannot be listed is passed over
        const int fd = dirfd(dir);
        QStringList files;
        std::vector<std::pair<QString, Folder>> subfolders;
        while (const dirent* entry = readdir(dir)) {
            const char* raw = entry->d_name;
            if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0)))
                continue;
            unsigned char type = entry->d_type;
            struct stat st{};
            bool stated = false;
            if (type == DT_UNKNOWN) {
                if (fstatat(fd, raw, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                stated = true;
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            if (type == DT_REG) {
                const QString name = QFile::decodeName(raw);
                if (MatchWildcard(kFilePattern, name))
                    files.append(name);
            } else if (type == DT_DIR && raw[0] != '.') {
                // Links are never followed (type DT_LNK), and other file systems are not entered.
                const QString name = QFile::decodeName(raw);
                if (folder.root && IsRecycleBin(name))
                    continue;
                if (!stated && fstatat(fd, raw, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                if (!S_ISDIR(st.st_mode) || st.st_dev != folder.device)
                    continue;
                subfolders.push_back({name, Folder{folder.path + '/' + raw, st.st_dev, st.st_ino, false}});
            }
        }
        closedir(dir);
        std::sort(files.begin(), files.end(), CaseInsensitiveLess);
        for (const QString& name : std::as_const(files)) {
            const QString path = m_current + u'/' + name;
            if (IsChart(path))
                AddChartFile(path);
        }
        std::sort(subfolders.begin(), subfolders.end(),
                  [](const auto& a, const auto& b) { return CaseInsensitiveLess(a.first, b.first); });
        for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it)
            m_pending.push_back(std::move(it->second));
        return true;
    }
    return false;
}

void CFinder::AddChartFile(const QString& path)
{
    const QString key = CIO::GetFileNameOfPath(path).toCaseFolded();
    const QStringList same = m_byName.value(key);
    for (const QString& known : same) {
        if (m_ignoreAll)
            break;
        CExistingFile question(IsWindow() ? this : nullptr);
        question.m_Paths = {known, path};
        const int result = question.DoModal();
        if (result == CExistingFile::kIgnoreAll) {
            m_ignoreAll = true;
        } else if (result == CExistingFile::kDeleted) {
            if (!question.m_Paths.contains(known)) {
                g_KnownChartFiles.removeOne(known);
                m_byName[key].removeOne(known);
            }
            if (!question.m_Paths.contains(path))
                return;
        }
    }
    g_KnownChartFiles.append(path);
    m_byName[key].append(path);
}

void CFinder::EndScan()
{
    m_scanning = false;
    m_finished = true;
    m_pending.clear();
    if (!CIO::SaveUsersList())
        qWarning("finder: the known-chart list could not be saved in %s", qPrintable(CIO::GetSharedFolder()));
    StopAnimation();
    EndDialog(IDOK);
}
