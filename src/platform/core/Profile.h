/*
 * Puts one interface for strings, integers and binary data in front of two stores, one in memory
 * and one in the registry, so calling code need not know which it uses. Reads do not report
 * errors, they answer with a default; writes return whether the value was stored. Entries need no
 * declaration beforehand: writing one creates it.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

// The application's profile: named entries in sections, stored by the registry under
// "Software\<registry key>\<application name>\<section>".
class CProfileStore
{
public:
    // Virtual so that deleting a store through a base pointer also destroys the derived class's
    // maps or root string.
    virtual ~CProfileStore() = default;
    // A result equal to the fallback does not tell whether the entry exists; pass a value that is
    // never stored if that matters.
    virtual QString GetString(const QString& section, const QString& entry, const QString& fallback) const = 0;
    virtual bool WriteString(const QString& section, const QString& entry, const QString& value) = 0;
    virtual int GetInt(const QString& section, const QString& entry, int fallback) const = 0;
    virtual bool WriteInt(const QString& section, const QString& entry, int value) = 0;
    // Takes no fallback, so a missing entry and a stored empty array look the same.
    virtual QByteArray GetBinary(const QString& section, const QString& entry) const = 0;
    virtual bool WriteBinary(const QString& section, const QString& entry, const QByteArray& value) = 0;
};

// A profile held in memory only (before a registry key is set, and in tests).
class CMemoryProfile : public CProfileStore
{
public:
    QString GetString(const QString& section, const QString& entry, const QString& fallback) const override;
    bool WriteString(const QString& section, const QString& entry, const QString& value) override;
    int GetInt(const QString& section, const QString& entry, int fallback) const override;
    bool WriteInt(const QString& section, const QString& entry, int value) override;
    QByteArray GetBinary(const QString& section, const QString& entry) const override;
    bool WriteBinary(const QString& section, const QString& entry, const QByteArray& value) override;

private:
    static QString Key(const QString& section, const QString& entry);
    // One map per value type, so the same section and entry can hold a string, an integer and a
    // binary value side by side, and writing one leaves the others unchanged.
    std::map<QString, QString> m_strings;
    std::map<QString, int> m_ints;
    std::map<QString, QByteArray> m_binaries;
};

// The profile in the user's registry root under "Software\<registry key>\<application name>".
class CRegistryProfile : public CProfileStore
{
public:
    CRegistryProfile(const QString& registryKey, const QString& appName);
    QString GetString(const QString& section, const QString& entry, const QString& fallback) const override;
    bool WriteString(const QString& section, const QString& entry, const QString& value) override;
    int GetInt(const QString& section, const QString& entry, int fallback) const override;
    bool WriteInt(const QString& section, const QString& entry, int value) override;
    QByteArray GetBinary(const QString& section, const QString& entry) const override;
    bool WriteBinary(const QString& section, const QString& entry, const QByteArray& value) override;

private:
    QString SectionPath(const QString& section) const;
    // Set once by the constructor, without a trailing backslash; SectionPath adds the separator
    // before the section.
    QString m_root;
};
