/*
 * Keeps settings in memory in three separate maps, for strings, integers and binary data, under
 * one shared form of key. A value is found only by the getter of the type it was written with;
 * otherwise the caller gets its fallback, or an empty array for binary data.
 */
#include "Profile.h"

QString CMemoryProfile::Key(const QString& section, const QString& entry)
{
    // Lower case makes lookups ignore case: "View" and "Size" give view\size.
    return section.toLower() + QLatin1Char('\\') + entry.toLower();
}

QString CMemoryProfile::GetString(const QString& section, const QString& entry, const QString& fallback) const
{
    const auto it = m_strings.find(Key(section, entry));
    return it == m_strings.end() ? fallback : it->second;
}

bool CMemoryProfile::WriteString(const QString& section, const QString& entry, const QString& value)
{
    // Replaces any earlier value.
    m_strings[Key(section, entry)] = value;
    return true;
}

int CMemoryProfile::GetInt(const QString& section, const QString& entry, int fallback) const
{
    const auto it = m_ints.find(Key(section, entry));
    return it == m_ints.end() ? fallback : it->second;
}

bool CMemoryProfile::WriteInt(const QString& section, const QString& entry, int value)
{
    m_ints[Key(section, entry)] = value;
    return true;
}

QByteArray CMemoryProfile::GetBinary(const QString& section, const QString& entry) const
{
    const auto it = m_binaries.find(Key(section, entry));
    return it == m_binaries.end() ? QByteArray() : it->second;
}

bool CMemoryProfile::WriteBinary(const QString& section, const QString& entry, const QByteArray& value)
{
    m_binaries[Key(section, entry)] = value;
    return true;
}
