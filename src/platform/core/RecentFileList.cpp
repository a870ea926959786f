#include "platform/core/RecentFileList.h"

#include "platform/core/Profile.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("Recent File List");
QString EntryName(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}
}  // namespace

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty() || m_size <= 0)
        return;
    // A name relative to the folder the program started in means nothing from another folder.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Linux file names are case-sensitive: only the exact path is the same file.
    m_entries.removeAll(absolute);
    m_entries.prepend(absolute);
    while (m_entries.size() > m_size)
        m_entries.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}

void CRecentFileList::ReadList(const CProfileStore& profile)
{
    m_entries.clear();
    for (int i = 0; i < m_size; ++i) {
        const QString path = profile.GetString(kSection, EntryName(i), QString());
        if (!path.isEmpty() && !m_entries.contains(path))
            m_entries.append(path);
    }
}

void CRecentFileList::WriteList(CProfileStore& profile) const
{
    for (int i = 0; i < m_size; ++i)
        profile.WriteString(kSection, EntryName(i), i < m_entries.size() ? m_entries[i] : QString());
}
