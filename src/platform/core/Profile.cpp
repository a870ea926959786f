/*
 * Keeps profile entries either in three in-memory maps or as values under the current user's
 * registry root. The memory store joins section and entry into one map key. The registry store
 * turns the section into a key path and opens that key anew for each call. In both, a read that
 * finds nothing yields the caller's fallback, or an empty array for binary data.
 */
#include "platform/core/Profile.h"

#include "platform/core/Registry.h"

QString CMemoryProfile::Key(const QString& section, const QString& entry)
{
    // Lower-casing both parts makes lookups ignore case, as registry names do: "View" and "Zoom"
    // give "view\zoom", and so do "VIEW" and "zoom".
    return section.toLower() + QLatin1Char('\\') + entry.toLower();
}

QString CMemoryProfile::GetString(const QString& section, const QString& entry, const QString& fallback) const
{
    // Uses find, not operator[], so a miss adds no entry. A stored empty string counts as found
    // and is returned instead of the fallback.
    const auto it = m_strings.find(Key(section, entry));
    return it == m_strings.end() ? fallback : it->second;
}

bool CMemoryProfile::WriteString(const QString& section, const QString& entry, const QString& value)
{
    m_strings[Key(section, entry)] = value;
    return true;
}

int CMemoryProfile::GetInt(const QString& section, const QString& entry, int fallback) const
{
    // Looks at integers only: a number saved through WriteString is not seen here.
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

CRegistryProfile::CRegistryProfile(const QString& registryKey, const QString& appName)
    : m_root(QStringLiteral("Software\\") + registryKey + QLatin1Char('\\') + appName)
{
}

QString CRegistryProfile::SectionPath(const QString& section) const
{
    return m_root + QLatin1Char('\\') + section;
}

QString CRegistryProfile::GetString(const QString& section, const QString& entry, const QString& fallback) const
{
    CRegKey key;
    QString value;
    // The order matters: the query runs only on a key that opened. A missing section, a missing
    // entry and a failed read all end in the fallback.
    if (key.Open(HKEY_CURRENT_USER, SectionPath(section), KEY_READ) != ERROR_SUCCESS ||
        key.QueryStringValue(entry, value) != ERROR_SUCCESS)
        return fallback;
    return value;
}

bool CRegistryProfile::WriteString(const QString& section, const QString& entry, const QString& value)
{
    // Create also opens an existing key, so the first write to a section needs no setup.
    CRegKey key;
    return key.Create(HKEY_CURRENT_USER, SectionPath(section)) == ERROR_SUCCESS &&
           key.SetStringValue(entry, value) == ERROR_SUCCESS;
}

int CRegistryProfile::GetInt(const QString& section, const QString& entry, int fallback) const
{
    CRegKey key;
    std::uint32_t value = 0;
    if (key.Open(HKEY_CURRENT_USER, SectionPath(section), KEY_READ) != ERROR_SUCCESS ||
        key.QueryDWORDValue(entry, value) != ERROR_SUCCESS)
        return fallback;
    // Undoes the cast in WriteInt: -1 is stored as 4294967295 and comes back as -1.
    return static_cast<int>(value);
}

bool CRegistryProfile::WriteInt(const QString& section, const QString& entry, int value)
{
    CRegKey key;
    return key.Create(HKEY_CURRENT_USER, SectionPath(section)) == ERROR_SUCCESS &&
           key.SetDWORDValue(entry, static_cast<std::uint32_t>(value)) == ERROR_SUCCESS;
}

QByteArray CRegistryProfile::GetBinary(const QString& section, const QString& entry) const
{
    CRegKey key;
    QByteArray value;
    if (key.Open(HKEY_CURRENT_USER, SectionPath(section), KEY_READ) != ERROR_SUCCESS ||
        key.QueryBinaryValue(entry, value) != ERROR_SUCCESS)
        return {};
    return value;
}

bool CRegistryProfile::WriteBinary(const QString& section, const QString& entry, const QByteArray& value)
{
    // A false result can still leave a newly created, empty section behind, when Create succeeds
    // and setting the value fails.
    CRegKey key;
    return key.Create(HKEY_CURRENT_USER, SectionPath(section)) == ERROR_SUCCESS &&
           key.SetBinaryValue(entry, value) == ERROR_SUCCESS;
}
