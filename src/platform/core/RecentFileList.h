#pragma once

#include <QString>
#include <QStringList>

class CProfileStore;

// The most recently used files, newest first, kept in the profile section "Recent File List"
// as "File1".."FileN".
class CRecentFileList
{
public:
    explicit CRecentFileList(int size = 4) : m_size(size) {}

    // Puts the path first, made absolute; an entry of the same path moves up instead of being
    // repeated.
    void Add(const QString& path);
    void Remove(int index);
    int GetSize() const { return m_size; }
    const QStringList& Entries() const { return m_entries; }
    QString operator[](int index) const { return index >= 0 && index < m_entries.size() ? m_entries[index] : QString(); }

    void ReadList(const CProfileStore& profile);
    void WriteList(CProfileStore& profile) const;

private:
    int m_size;
    QStringList m_entries;
};
