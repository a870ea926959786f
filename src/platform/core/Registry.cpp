/*
 * Keeps two registry roots as trees in memory, each backed by a text file, and lets key handles
 * read and change them. A handle holds a root, a path and access rights but no pointer into a
 * tree, so an operation finds its node again by path. It takes g_mutex, then asks the root's
 * RootStore, which first re-reads a file that changed on disk. A change runs on the tree and is
 * then saved; when saving fails, the tree goes back to its former state. While batches are alive,
 * saving waits until their count returns to zero.
 */
#include "platform/core/Registry.h"
#include "platform/core/SystemReason.h"

#include "platform/core/RegistryText.h"
#include "platform/core/RegistryText.h"
#include "platform/core/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

#include <cstring>
#include <cerrno>
#include <mutex>
#include <optional>
#include <utility>

namespace {

QString ConfigFolder()
{
    const QString home = qEnvironmentVariable("ORVANTA_HOME");
    if (!home.isEmpty())
        return home + QLatin1String("/config/");
    QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset, as the XDG base directory specification asks.
    if (xdg.isEmpty() || !QDir::isAbsolutePath(xdg))
        xdg = QDir::homePath() + QLatin1String("/.config");
    return xdg + QLatin1String("/orvanta/");
}

// One root: the tree as last read from or written to its file.
// Why the last write of a registry file failed, for the messages of the settings' callers.
QString g_lastSaveFailure;

// Callers hold g_mutex for as long as they use the tree or a node in it: a later Tree() may load
// the file again and replace the nodes.
class RootStore
{
public:
    explicit RootStore(RegRoot root) : m_root(root) {}

    // Re-reads the file when the path or the file changed since the last access; changes held
    // back by a batch are newer than the file.
    RegNode& Tree()
    {
        const QString path = RegistryFilePath(m_root);
        // Re-reading here would throw away changes that so far exist only in memory.
        if (m_beforeBatch && path == m_path)
            return m_tree;
        const QFileInfo info(path);
        // m_path starts empty, so the first access loads even when the file is missing and the
        // stamp equals the default one.
        const Stamp now{info.exists(), info.exists() ? info.lastModified() : QDateTime(), info.exists() ? info.size() : -1};
        if (path != m_path || !(now == m_stamp))
            Load(path, now);
        return m_tree;
    }

    // Applies a change and writes the file; on a failed write the change is undone.
    long Change(const std::function<long(RegNode&)>& change, bool persist)
    {
        // Tree() comes first so that the change is applied to the file's present content and not
        // to an older copy.
        RegNode& tree = Tree();
        // The copy serves twice: to see whether the change altered anything, and to undo it when
        // the write fails.
        RegNode backup = tree;
        const long rc = change(tree);
        // The backup is not put back here, so a change that returns an error must do so before it
        // touches the tree.
        if (rc != ERROR_SUCCESS)
            return rc;
        // A damaged file keeps its bytes until a value is written over it.
        if (!persist && m_damaged)
            return ERROR_SUCCESS;
        // The file already holds this tree.
        if (!m_damaged && m_stamp.exists && tree == backup)
            return ERROR_SUCCESS;
        if (s_batches > 0) {
            // Only the first change of a batch leaves its backup; with later ones the undo would
            // stop halfway through the batch.
            if (!m_beforeBatch)
                m_beforeBatch = std::move(backup);
            return ERROR_SUCCESS;
        }
        if (!Save()) {
            m_tree = std::move(backup);
            return ERROR_CANTWRITE;
        }
        return ERROR_SUCCESS;
    }

    // Writes what a batch held back.
    void EndBatch()
    {
        if (!m_beforeBatch)
            return;
        // Values set and set back within the batch: the file already holds this tree.
        if (!m_damaged && m_stamp.exists && m_tree == *m_beforeBatch) {
            m_beforeBatch.reset();
            return;
        }
        // No caller gets a code from here: a failed write shows in the log and in
        // RegistryWriteFailure(), and the whole batch is undone for this root.
        if (!Save())
            m_tree = std::move(*m_beforeBatch);
        m_beforeBatch.reset();
    }

    // Counts the live CRegistryBatch objects for both roots together, so batches can nest; changed
    // under g_mutex.
    static inline int s_batches = 0;

private:
    // What identifies a state of the file on disk; a difference in any field makes Tree() load
    // again.
    struct Stamp
    {
        bool exists = false;
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const Stamp&) const = default;
    };

    void Load(const QString& path, const Stamp& stamp)
    {
        // Path and stamp are taken before reading, so a file that cannot be read or parsed is
        // tried and logged once, not at each access, until it changes.
        m_path = path;
        m_stamp = stamp;
        m_damaged = false;
        m_tree = RegNode();
        // A missing file is an empty registry, not a damaged one, so even the creation of a key
        // may write it.
        if (!stamp.exists)
            return;
        QFile file(path);
        QString error;
        if (!OpenRegularFileForReading(file, &error)) {
            qWarning("registry: cannot read %s: %s", qPrintable(path), qPrintable(error));
            m_damaged = true;
            return;
        }
        QString why;
        // A failed parse hands back an empty tree, so no half-read keys stay in m_tree.
        if (!ParseRegistryText(file.readAll(), m_tree, &why)) {
            qWarning("registry: %s ignored (%s); defaults apply", qPrintable(path), qPrintable(why));
            m_damaged = true;
        }
    }

    // The order matters: the folder must exist, the target must be a regular file, and a damaged
    // file is copied aside before the new one replaces it.
    bool Save()
    {
        const auto fail = [this](const QString& reason) {
            g_lastSaveFailure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_path), reason);
            qWarning("registry: cannot write %s: %s", qPrintable(m_path), qPrintable(reason));
            return false;
        };
        // mkpath reports only true or false. Clearing errno first keeps an older error from being
        // named as the reason; if it is still 0 afterwards, EACCES stands in.
        errno = 0;
        if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
            // "Exists" there means something that is no folder stands in the path.
            const int code = errno == EEXIST ? ENOTDIR : errno;
            return fail(SystemErrorReason(code != 0 ? code : EACCES));
        }
        // A FIFO or a folder in the file's place is neither copied nor replaced: a copy would wait
        // for a writer that never comes.
        if (const QString reason = NotRegularFileReason(m_path); !reason.isEmpty())
            return fail(reason);
        if (m_damaged && QFile::exists(m_path)) {
            const QString keep = m_path + QLatin1String(".damaged");
            // QFile::copy does not overwrite, so the previous copy has to go first; only the
            // latest damaged file is kept.
            QFile::remove(keep);
            if (!QFile::copy(m_path, keep))
                qWarning("registry: cannot keep a copy of %s", qPrintable(m_path));
        }
        // QSaveFile writes to a temporary file that replaces the real one at commit(), so a write
        // that breaks off leaves the old file whole.
        QSaveFile file(m_path);
        const QString title = m_root == RegRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                                              : QStringLiteral("HKEY_LOCAL_MACHINE");
        if (!file.open(QIODevice::WriteOnly) || file.write(FormatRegistryText(m_tree, title)) < 0 || !file.commit()) {
            const QString reason = FileErrorReason(file);
            return fail(reason.isEmpty() ? SystemErrorReason(EIO) : reason);
        }
        m_damaged = false;
        // Takes the stamp of the file just written; otherwise the next Tree() would take our own
        // write for a foreign change and load it again.
        const QFileInfo info(m_path);
        m_stamp = Stamp{true, info.lastModified(), info.size()};
        return true;
    }

    RegRoot m_root;
    QString m_path;
    Stamp m_stamp;
    // The file could not be read or parsed, so m_tree does not show what is on disk. Cleared by a
    // successful Save() or a new Load().
    bool m_damaged = false;
    RegNode m_tree;
    std::optional<RegNode> m_beforeBatch; // the tree before the first change a batch held back
};

// Guards both stores, the batch count and g_lastSaveFailure. It is not recursive: a callback given
// to ReadNode or ChangeNode must not call a CRegKey method that locks, or it waits for itself.
std::mutex g_mutex;

RootStore& Store(RegRoot root)
{
    static RootStore user(RegRoot::CurrentUser);
    static RootStore machine(RegRoot::LocalMachine);
    return root == RegRoot::CurrentUser ? user : machine;
}

// Empty parts are dropped: "\Software\\Orvanta\" gives Software and Orvanta, and an empty text
// gives an empty path, which means the root itself.
QStringList SplitPath(const QString& path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// An empty path gives the root node, a missing component gives null. The pointer holds until the
// tree is changed or loaded again.
RegNode* Find(RegNode& tree, const QStringList& path)
{
    RegNode* node = &tree;
    for (const QString& name : path) {
        node = node->Child(name);
        if (!node)
            return nullptr;
    }
    return node;
}

void SetOrAdd(RegNode& node, RegValue v)
{
    // A value that exists keeps its place and the spelling of its name. Text and data are both
    // replaced, so a change of type leaves nothing of the old content behind.
    if (RegValue* old = node.Value(v.name)) {
        old->type = v.type;
        old->text = std::move(v.text);
        old->data = std::move(v.data);
    } else {
        node.values.push_back(std::move(v));
    }
}

// Low byte first, then a zero unit: "A" becomes 41 00 00 00.
QByteArray Utf16Bytes(const QString& text)
{
    QByteArray out;
    out.reserve((text.size() + 1) * 2);
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    out.append(2, '\0');
    return out;
}

// Strings live in text and other types in data; callers that want raw bytes get one form for both.
QByteArray StoredBytes(const RegValue& v)
{
    return v.type == REG_SZ || v.type == REG_EXPAND_SZ ? Utf16Bytes(v.text) : v.data;
}

} // namespace

// The environment is read at each call, so a changed variable leads Tree() to another path and
// thereby to a new load.
QString RegistryFilePath(RegRoot root)
{
    return ConfigFolder()
        + (root == RegRoot::CurrentUser ? QLatin1String("registry-user.ini") : QLatin1String("registry-machine.ini"));
}

CRegistryBatch::CRegistryBatch()
{
    std::lock_guard lock(g_mutex);
    ++RootStore::s_batches;
}

CRegistryBatch::~CRegistryBatch()
{
    std::lock_guard lock(g_mutex);
    // An inner batch that ends writes nothing; the outermost one writes for both roots.
    if (--RootStore::s_batches > 0)
        return;
    Store(RegRoot::CurrentUser).EndBatch();
    Store(RegRoot::LocalMachine).EndBatch();
}

CRegKey::CRegKey(CRegKey&& other) noexcept
    : m_open(std::exchange(other.m_open, false)), m_root(other.m_root), m_path(std::move(other.m_path)),
      m_access(other.m_access)
{
}

CRegKey& CRegKey::operator=(CRegKey&& other) noexcept
{
    // The former key needs no closing, because a handle owns nothing beyond its path. The source
    // is left closed.
    m_open = std::exchange(other.m_open, false);
    m_root = other.m_root;
    m_path = std::move(other.m_path);
    m_access = other.m_access;
    return *this;
}

long CRegKey::OpenPath(RegRoot root, const QStringList& path, std::uint32_t access, bool create)
{
    std::lock_guard lock(g_mutex);
    RootStore& store = Store(root);
    // A key that already exists skips Change() and with it the copy of the whole tree.
    if (create && !Find(store.Tree(), path)) {
        // Creating keys passes persist as false, so a damaged file is left alone and the new keys
        // exist only in memory. With Software present, "Software\A\B" adds A and B.
        const long rc = store.Change(
            [&](RegNode& tree) {
                RegNode* node = &tree;
                for (const QString& name : path)
                    node = &node->AddChild(name);
                return ERROR_SUCCESS;
            },
            false);
        if (rc != ERROR_SUCCESS)
            return rc;
    }
    QStringList actual; // the stored spelling of every component
    // Looked up afresh after the change. The handle's fields are set only once the whole path is
    // found, so a failed open leaves it on its former key.
    const RegNode* node = &store.Tree();
    for (const QString& name : path) {
        node = node->Child(name);
        if (!node)
            return ERROR_FILE_NOT_FOUND;
        actual << node->name;
    }
    m_open = true;
    m_root = root;
    m_path = actual;
    m_access = access;
    return ERROR_SUCCESS;
}

long CRegKey::Create(RegRoot root, const QString& subKey, std::uint32_t access)
{
    return OpenPath(root, SplitPath(subKey), access, true);
}

long CRegKey::Create(const CRegKey& parent, const QString& subKey, std::uint32_t access)
{
    // Creating below a parent needs its KEY_CREATE_SUB_KEY right, while opening below it needs
    // just an open parent.
    if (const long rc = parent.Check(KEY_CREATE_SUB_KEY); rc != ERROR_SUCCESS)
        return rc;
    return OpenPath(parent.m_root, parent.m_path + SplitPath(subKey), access, true);
}

long CRegKey::Open(RegRoot root, const QString& subKey, std::uint32_t access)
{
    return OpenPath(root, SplitPath(subKey), access, false);
}

long CRegKey::Open(const CRegKey& parent, const QString& subKey, std::uint32_t access)
{
    if (!parent.m_open)
        return ERROR_INVALID_HANDLE;
    return OpenPath(parent.m_root, parent.m_path + SplitPath(subKey), access, false);
}

// The root is kept; operations on the closed handle then give ERROR_INVALID_HANDLE.
long CRegKey::Close()
{
    m_open = false;
    m_path.clear();
    m_access = 0;
    return ERROR_SUCCESS;
}

long CRegKey::Check(std::uint32_t right) const
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    // All bits asked for must be there: KEY_READ (0x20019) has no bit in common with KEY_SET_VALUE
    // (0x0002), so writing through such a handle is denied.
    return (m_access & right) == right ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

long CRegKey::SetStringValue(const QString& name, const QString& value)
{
    RegValue v;
    v.name = name;
    v.type = REG_SZ;
    v.text = value;
    return Write(std::move(v));
}

long CRegKey::SetDWORDValue(const QString& name, std::uint32_t value)
{
    RegValue v;
    v.name = name;
    v.type = REG_DWORD;
    // Stored low byte first whatever the machine's byte order: 0x0064bfff becomes ff bf 64 00.
    for (int i = 0; i < 4; ++i)
        v.data.append(char((value >> (8 * i)) & 0xFF));
    return Write(std::move(v));
}

long CRegKey::SetBinaryValue(const QString& name, const void* data, std::uint32_t bytes)
{
    return SetValue(name, REG_BINARY, data, bytes);
}

long CRegKey::SetBinaryValue(const QString& name, const QByteArray& data)
{
    return SetValue(name, REG_BINARY, data.constData(), std::uint32_t(data.size()));
}

long CRegKey::SetValue(const QString& name, std::uint32_t type, const void* data, std::uint32_t bytes)
{
    // A null pointer is accepted with zero bytes, which stores an empty value.
    if (!data && bytes)
        return ERROR_INVALID_PARAMETER;
    RegValue v;
    v.name = name;
    v.type = type;
    const auto* p = static_cast<const unsigned char*>(data);
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // Stops at the first zero unit and ignores an odd last byte: 41 00 00 00 42 00 gives "A".
        for (std::uint32_t i = 0; i + 1 < bytes; i += 2) {
            const char16_t u = char16_t(p[i] | (p[i + 1] << 8));
            if (!u)
                break;
            v.text += QChar(u);
        }
    } else if (type == REG_DWORD && bytes != 4) {
        return ERROR_INVALID_PARAMETER;
    } else {
        v.data = QByteArray(reinterpret_cast<const char*>(p), qsizetype(bytes));
    }
    return Write(std::move(v));
}

long CRegKey::ReadNode(std::uint32_t right, const std::function<long(const RegNode&)>& use) const
{
    // Rights are checked before the lock, as they concern only this handle. The node passed to the
    // callback is valid just during the call, so results must be copied out.
    if (const long rc = Check(right); rc != ERROR_SUCCESS)
        return rc;
    std::lock_guard lock(g_mutex);
    const RegNode* node = Find(Store(m_root).Tree(), m_path);
    return node ? use(*node) : ERROR_KEY_DELETED;
}

long CRegKey::ChangeNode(const std::function<long(RegNode&)>& change, bool persist)
{
    if (const long rc = Check(KEY_SET_VALUE); rc != ERROR_SUCCESS)
        return rc;
    std::lock_guard lock(g_mutex);
    return Store(m_root).Change(
        [&](RegNode& tree) {
            // The search runs inside the change, on the tree that Change() has just brought up to
            // date; a node found earlier could belong to a replaced tree.
            RegNode* node = Find(tree, m_path);
            return node ? change(*node) : ERROR_KEY_DELETED;
        },
        persist);
}

long CRegKey::Write(RegValue value)
{
    // Setting a value passes persist as true, which is what allows a damaged file to be replaced.
    // Moving out of the captured value is fine because Change() runs the callback once at most.
    return ChangeNode(
        [&](RegNode& node) {
            SetOrAdd(node, std::move(value));
            return ERROR_SUCCESS;
        },
        true);
}

long CRegKey::Read(const QString& name, const std::function<long(const RegValue&)>& use) const
{
    return ReadNode(KEY_QUERY_VALUE, [&](const RegNode& node) {
        const RegValue* v = node.Value(name);
        return v ? use(*v) : ERROR_FILE_NOT_FOUND;
    });
}

long CRegKey::QueryStringValue(const QString& name, QString& value, std::uint32_t* chars) const
{
    return Read(name, [&](const RegValue& v) {
        if (v.type != REG_SZ && v.type != REG_EXPAND_SZ)
            return ERROR_INVALID_DATA;
        // Counts UTF-16 units plus the terminator: "Usuario" needs 8. With 7 on entry the caller
        // gets ERROR_MORE_DATA, 8 in chars and an untouched value.
        const auto needed = std::uint32_t(v.text.size() + 1);
        const bool fits = !chars || *chars >= needed;
        if (chars)
            *chars = needed;
        if (!fits)
            return ERROR_MORE_DATA;
        value = v.text;
        return ERROR_SUCCESS;
    });
}

long CRegKey::QueryDWORDValue(const QString& name, std::uint32_t& value) const
{
    return Read(name, [&](const RegValue& v) {
        // The size is checked too, since a file may hold this type with another number of bytes,
        // written as hex(4).
        if (v.type != REG_DWORD || v.data.size() != 4)
            return ERROR_INVALID_DATA;
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(v.data[i]);
        value = n;
        return ERROR_SUCCESS;
    });
}

long CRegKey::QueryBinaryValue(const QString& name, void* data, std::uint32_t* bytes) const
{
    // The size pointer is required even when data is null, because the size is then the whole
    // answer.
    if (!bytes)
        return ERROR_INVALID_PARAMETER;
    return Read(name, [&](const RegValue& v) {
        if (v.type != REG_BINARY)
            return ERROR_INVALID_DATA;
        return CopyOut(v.data, data, bytes);
    });
}

long CRegKey::QueryBinaryValue(const QString& name, QByteArray& value) const
{
    return Read(name, [&](const RegValue& v) {
        if (v.type != REG_BINARY)
            return ERROR_INVALID_DATA;
        value = v.data;
        return ERROR_SUCCESS;
    });
}

long CRegKey::QueryValue(const QString& name, std::uint32_t* type, void* data, std::uint32_t* bytes) const
{
    if (data && !bytes)
        return ERROR_INVALID_PARAMETER;
    return Read(name, [&](const RegValue& v) {
        if (type)
            *type = v.type;
        // With neither buffer nor size this only tests that the value exists and tells its type.
        // The type is also set when the buffer proves too small.
        if (!bytes)
            return ERROR_SUCCESS;
        return CopyOut(StoredBytes(v), data, bytes);
    });
}

long CRegKey::CopyOut(const QByteArray& stored, void* data, std::uint32_t* bytes)
{
    const auto size = std::uint32_t(stored.size());
    // Compared before the next line overwrites the caller's size. With 4 bytes stored and room for
    // 2, nothing is copied and the caller learns 4.
    const bool fits = !data || *bytes >= size;
    *bytes = size;
    if (!fits)
        return ERROR_MORE_DATA;
    if (data && size)
        std::memcpy(data, stored.constData(), size);
    return ERROR_SUCCESS;
}

long CRegKey::DeleteValue(const QString& name)
{
    return ChangeNode(
        [&](RegNode& node) {
            const RegValue* v = node.Value(name);
            if (!v)
                return ERROR_FILE_NOT_FOUND;
            // The pointer's distance from the start of the array is the index to erase; the other
            // values keep their order.
            node.values.erase(node.values.begin() + (v - node.values.data()));
            return ERROR_SUCCESS;
        },
        false);
}

long CRegKey::DeleteSubKey(const QString& subKey)
{
    return RemoveKey(subKey, false);
}

long CRegKey::RecurseDeleteKey(const QString& subKey)
{
    return RemoveKey(subKey, true);
}

long CRegKey::RemoveKey(const QString& subKey, bool recurse)
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    const QStringList rel = SplitPath(subKey);
    // An empty path would name the handle's own key, which cannot be removed through itself.
    if (rel.isEmpty())
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(g_mutex);
    return Store(m_root).Change(
        [&](RegNode& tree) {
            // All but the last component lead to the parent: from Software, "A\B" looks for B in
            // Software\A.
            RegNode* parent = Find(tree, m_path + rel.mid(0, rel.size() - 1));
            const RegNode* target = parent ? parent->Child(rel.last()) : nullptr;
            // Tells a missing subkey from a handle whose own key has been removed meanwhile.
            if (!target)
                return Find(tree, m_path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
            if (!recurse && !target->children.empty())
                return ERROR_ACCESS_DENIED;
            // The node goes with everything below it. Handles still open on those keys get
            // ERROR_KEY_DELETED at their next use, unless the key is created again.
            parent->RemoveChild(rel.last());
            return ERROR_SUCCESS;
        },
        false);
}

long CRegKey::EnumKey(std::uint32_t index, QString& name) const
{
    return ReadNode(KEY_ENUMERATE_SUB_KEYS, [&](const RegNode& node) {
        // The index counts the subkeys present now. Deleting one moves the later ones down, so a
        // loop that deletes should stay at index 0 or run backwards.
        if (index >= node.children.size())
            return ERROR_NO_MORE_ITEMS;
        name = node.children[index].name;
        return ERROR_SUCCESS;
    });
}

long CRegKey::EnumValue(std::uint32_t index, QString& name, std::uint32_t* type) const
{
    return ReadNode(KEY_QUERY_VALUE, [&](const RegNode& node) {
        if (index >= node.values.size())
            return ERROR_NO_MORE_ITEMS;
        name = node.values[index].name;
        if (type)
            *type = node.values[index].type;
        return ERROR_SUCCESS;
    });
}

// A later successful write does not clear the text, so it has meaning only right after a write
// that failed.
QString RegistryWriteFailure()
{
    std::lock_guard lock(g_mutex);
    return g_lastSaveFailure;
}

QString RegistryFailureMessage(const QString& text)
{
    const QString failure = RegistryWriteFailure();
    // Both texts go into one arg() call, so a "%2" inside the first is not taken for a place to
    // fill.
    return failure.isEmpty() ? text : QStringLiteral("%1\n%2.").arg(text, failure);
}
