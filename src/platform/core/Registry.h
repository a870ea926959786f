#pragma once

#include "platform/core/WinError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

struct RegNode;
struct RegValue;

// A registry of two roots with the framework's key and value rules. Each root is one text file:
//   $ORVANTA_HOME/config/registry-user.ini and registry-machine.ini when ORVANTA_HOME is set,
//   otherwise ${XDG_CONFIG_HOME:-~/.config}/orvanta/registry-user.ini and registry-machine.ini.
// Every change rewrites the file atomically; a file changed by another process is re-read
// before the next access. Key and value names compare case-insensitively, keep their spelling.
//
// File format (UTF-8, lines; ';' or '#' starts a comment):
//   [Software\Orvanta\Orvanta50esp\Settings]     a key, components joined by '\'
//   "ZodType"=sz:"Usuario"                        REG_SZ; escapes \\ \" \n \r \t \uHHHH
//   "PrintOptions"=dword:0064bfff                 REG_DWORD
//   "Horoscope"=hex:06,00,00,00                   REG_BINARY, bytes exactly
//   "Other"=hex(7):61,00                          any other type, by its number in hex
// In key lines '%HHHH' stands for a UTF-16 unit that cannot appear literally ('%', control
// characters, surrogates). A file that is not valid UTF-8 or does not parse reads as empty (a
// warning is logged) and stays untouched until the first value is written; it is then kept
// beside the new one as "<name>.damaged".

enum class RegRoot { CurrentUser, LocalMachine };
inline constexpr RegRoot HKEY_CURRENT_USER = RegRoot::CurrentUser;
inline constexpr RegRoot HKEY_LOCAL_MACHINE = RegRoot::LocalMachine;

inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;

inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_NOTIFY = 0x0010;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

// The file that holds a root, as resolved from the environment now.
QString RegistryFilePath(RegRoot root);
// The file and, in Spanish, why the last write of a registry file failed: for the message of a
// setting that could not be kept.
QString RegistryWriteFailure();
// The message of a setting that could not be kept: the text, then the file and the reason.
QString RegistryFailureMessage(const QString& text);

// While one lives, changes stay in memory (where every key reads them) and each file is written
// once, when the last one ends: a start-up that sets many values writes its files once instead
// of once a value. A write that fails then undoes the changes made meanwhile.
class CRegistryBatch
{
public:
    CRegistryBatch();
    ~CRegistryBatch();
    CRegistryBatch(const CRegistryBatch&) = delete;
    CRegistryBatch& operator=(const CRegistryBatch&) = delete;
};

// A handle on one key. Operations return ERROR_SUCCESS or a Windows error code.
class CRegKey
{
public:
    CRegKey() = default;
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    CRegKey(CRegKey&& other) noexcept;
    CRegKey& operator=(CRegKey&& other) noexcept;
    ~CRegKey() = default;

    // Creates every missing key of the path, then opens the last one.
    long Create(RegRoot root, const QString& subKey, std::uint32_t access = KEY_READ | KEY_WRITE);
    long Create(const CRegKey& parent, const QString& subKey, std::uint32_t access = KEY_READ | KEY_WRITE);
    long Open(RegRoot root, const QString& subKey, std::uint32_t access = KEY_READ | KEY_WRITE);
    long Open(const CRegKey& parent, const QString& subKey, std::uint32_t access = KEY_READ | KEY_WRITE);
    long Close();
    bool IsOpen() const { return m_open; }

    long SetStringValue(const QString& name, const QString& value);
    long SetDWORDValue(const QString& name, std::uint32_t value);
    long SetBinaryValue(const QString& name, const void* data, std::uint32_t bytes);
    long SetBinaryValue(const QString& name, const QByteArray& data);
    // REG_SZ given here is UTF-16LE, up to a terminating zero unit.
    long SetValue(const QString& name, std::uint32_t type, const void* data, std::uint32_t bytes);

    // chars: on entry the buffer size in characters including the terminator (null: no limit);
    // on return the characters the value needs including the terminator.
    long QueryStringValue(const QString& name, QString& value, std::uint32_t* chars = nullptr) const;
    long QueryDWORDValue(const QString& name, std::uint32_t& value) const;
    // bytes: on entry the buffer size; on return the stored size. A buffer smaller than the
    // stored value gives ERROR_MORE_DATA and leaves the buffer alone; data null asks the size.
    long QueryBinaryValue(const QString& name, void* data, std::uint32_t* bytes) const;
    long QueryBinaryValue(const QString& name, QByteArray& value) const;
    // Any type, not checked; REG_SZ comes as UTF-16LE with its terminator.
    long QueryValue(const QString& name, std::uint32_t* type, void* data, std::uint32_t* bytes) const;

    long DeleteValue(const QString& name);
    // Fails with ERROR_ACCESS_DENIED while the key still has subkeys.
    long DeleteSubKey(const QString& subKey);
    long RecurseDeleteKey(const QString& subKey);

    // Subkeys in case-insensitive order, values in the order they were first written;
    // ERROR_NO_MORE_ITEMS past the end.
    long EnumKey(std::uint32_t index, QString& name) const;
    long EnumValue(std::uint32_t index, QString& name, std::uint32_t* type = nullptr) const;

    RegRoot Root() const { return m_root; }
    QString Path() const { return m_path.join(QLatin1Char('\\')); }

private:
    long OpenPath(RegRoot root, const QStringList& path, std::uint32_t access, bool create);
    long Check(std::uint32_t right) const;
    // The key's own node, after the access check and under the registry lock; ERROR_KEY_DELETED
    // when another handle removed it. A change is written to the file (see RootStore::Change).
    long ReadNode(std::uint32_t right, const std::function<long(const RegNode&)>& use) const;
    long ChangeNode(const std::function<long(RegNode&)>& change, bool persist);
    long Write(RegValue value);
    long Read(const QString& name, const std::function<long(const RegValue&)>& use) const;
    long RemoveKey(const QString& subKey, bool recurse);
    static long CopyOut(const QByteArray& stored, void* data, std::uint32_t* bytes);

    bool m_open = false;
    RegRoot m_root = RegRoot::CurrentUser;
    QStringList m_path;
    std::uint32_t m_access = 0;
};
