/*
 * Turns a registry tree into text and back, and does the lookups by name inside the tree. Subkeys
 * are kept sorted by folded name and found by binary search, while values stay in the order they
 * were added and are searched one by one. Writing walks the tree depth first, with a key line and
 * then its values. Reading goes line by line: a key line selects or creates a node, and the value
 * lines after it fill that node. One bad line rejects the whole text and leaves the tree empty.
 * Each formatting function has a parsing one that must accept what it writes.
 */
#include "platform/core/RegistryText.h"

#include "platform/core/Registry.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// Per UTF-16 unit, as the Windows registry compares; QString::toCaseFolded would turn a lone
// surrogate into U+FFFD and make two spellings of one name differ.
QString Fold(const QString& s)
{
    // The length stays the same because each unit is folded by itself: "ZodType" and "ZODTYPE"
    // both give "zodtype".
    QString out(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        out[i] = s.at(i).isSurrogate() ? s.at(i) : s.at(i).toCaseFolded();
    return out;
}

// Half of a surrogate pair without its partner has no UTF-8 form and would be lost in toUtf8(), so
// the writers escape it. D83D followed by DE00 is a pair; D83D at the end of a name is alone.
bool IsLoneSurrogate(const QString& s, qsizetype i)
{
    const QChar c = s.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= s.size() || !s.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !s.at(i - 1).isHighSurrogate();
    return false;
}

QString Hex4(char16_t u)
{
    // Padded to four digits because the parsers take exactly four: 0x1f gives 001f.
    return QStringLiteral("%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
}

QString QuoteText(const QString& s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        switch (u) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'"': out += QLatin1String("\\\""); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            // A raw control character could break the line or be cut off as blank space; other
            // characters, accented ones too, go out as they are.
            if (u < 0x20 || u == 0x7F || IsLoneSurrogate(s, i))
                out += QLatin1String("\\u") + Hex4(u);
            else
                out += QChar(u);
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString EscapeKeyName(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        // The percent sign is escaped as well, or the reader would take what follows it for a
        // code: "50%" is written as "50%0025". A ']' needs no escape, as the reader looks only at
        // the last character of the line.
        if (u == u'%' || u < 0x20 || u == 0x7F || IsLoneSurrogate(s, i))
            out += QLatin1Char('%') + Hex4(u);
        else
            out += QChar(u);
    }
    return out;
}

QString HexBytes(const QByteArray& data)
{
    // Layouts hold many kilobytes of bytes: written digit by digit, not through arg().
    static constexpr char kDigits[] = "0123456789abcdef";
    // Two digits a byte with commas between: 4 bytes take 4 * 3 - 1 = 11 characters. Without the
    // test, empty data would ask for a length of -1.
    QString out(data.isEmpty() ? 0 : data.size() * 3 - 1, Qt::Uninitialized);
    QChar* to = out.data();
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        if (i)
            *to++ = QLatin1Char(',');
        *to++ = QLatin1Char(kDigits[byte >> 4]);
        *to++ = QLatin1Char(kDigits[byte & 0xF]);
    }
    return out;
}

QString FormatValue(const RegValue& v)
{
    QString line = QuoteText(v.name) + QLatin1Char('=');
    if (v.type == REG_SZ)
        return line + QLatin1String("sz:") + QuoteText(v.text);
    if (v.type == REG_EXPAND_SZ)
        return line + QLatin1String("sz(2):") + QuoteText(v.text);
    // A REG_DWORD of any other size falls through to the hex(4) form at the end, which keeps its
    // bytes as they are.
    if (v.type == REG_DWORD && v.data.size() == 4) {
        std::uint32_t n = 0;
        // The bytes are stored low first, so they are joined from the last one down: ff bf 64 00
        // is written as dword:0064bfff.
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(v.data[i]);
        return line + QStringLiteral("dword:%1").arg(n, 8, 16, QLatin1Char('0'));
    }
    if (v.type == REG_BINARY)
        return line + QLatin1String("hex:") + HexBytes(v.data);
    return line + QStringLiteral("hex(%1):").arg(v.type, 0, 16) + HexBytes(v.data);
}

void FormatNode(const RegNode& node, const QString& path, QString& out)
{
    // A key without values still gets its line, or it would be gone after the next load. The root
    // has an empty path and is written as "[]" only when it holds values itself.
    if (!path.isEmpty() || !node.values.empty()) {
        out += QLatin1Char('[') + path + QLatin1String("]\n");
        for (const RegValue& v : node.values)
            out += FormatValue(v) + QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    for (const RegNode& child : node.children)
        FormatNode(child, path.isEmpty() ? EscapeKeyName(child.name) : path + QLatin1Char('\\') + EscapeKeyName(child.name), out);
}

// Reads a quoted text at pos; pos ends after the closing quote.
bool ParseQuoted(const QString& line, qsizetype& pos, QString& out)
{
    // On failure pos and out may already have moved on, so callers give up the whole line.
    if (pos >= line.size() || line.at(pos) != QLatin1Char('"'))
        return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        const QChar c = line.at(pos++);
        if (c == QLatin1Char('"'))
            return true;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (pos >= line.size())
            return false;
        const QChar e = line.at(pos++);
        switch (e.unicode()) {
        case u'\\': out += QLatin1Char('\\'); break;
        case u'"': out += QLatin1Char('"'); break;
        case u'n': out += QLatin1Char('\n'); break;
        case u'r': out += QLatin1Char('\r'); break;
        case u't': out += QLatin1Char('\t'); break;
        case u'u': {
            // Exactly four digits must follow. One unit is read at a time, so a lone surrogate
            // comes back just as it was written.
            if (pos + 4 > line.size())
                return false;
            bool ok = false;
            const uint u = line.mid(pos, 4).toUInt(&ok, 16);
            if (!ok)
                return false;
            out += QChar(char16_t(u));
            pos += 4;
            break;
        }
        // An unknown escape is an error and is not kept as plain text.
        default: return false;
        }
    }
    // The line ended before the closing quote.
    return false;
}

bool ParseHexBytes(const QString& text, QByteArray& out)
{
    out.clear();
    // No text means zero bytes; it is handled first because the split below would yield one empty
    // part, which is refused.
    if (text.trimmed().isEmpty())
        return true;
    // One or two hex digits a byte, blanks allowed around them.
    const auto digit = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= '0' && u <= '9' ? int(u - '0')
               : u >= 'a' && u <= 'f' ? int(u - 'a' + 10)
               : u >= 'A' && u <= 'F' ? int(u - 'A' + 10)
                                      : -1;
    };
    // An estimate from three characters a byte, digits and comma.
    out.reserve(text.size() / 3 + 1);
    for (QStringView part : QStringView(text).split(QLatin1Char(','))) {
        part = part.trimmed();
        // Refuses "06,,00" and a comma at the end, as well as three digits in one part.
        if (part.isEmpty() || part.size() > 2)
            return false;
        int b = 0;
        for (QChar c : part) {
            const int d = digit(c);
            if (d < 0)
                return false;
            // The first digit is the high one: "bf" gives 11 * 16 + 15 = 191.
            b = b * 16 + d;
        }
        out.append(char(b));
    }
    return true;
}

bool ParseValue(const QString& line, RegValue& v)
{
    qsizetype pos = 0;
    // The reader also takes '@' for the value with an empty name, which FormatValue writes as two
    // quotes.
    if (line.startsWith(QLatin1Char('@'))) {
        v.name.clear();
        pos = 1;
    } else if (!ParseQuoted(line, pos, v.name)) {
        return false;
    }
    if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return false;
    const QString rest = line.mid(pos + 1);
    // The closing quote must end the line, so sz:"a" followed by anything else is refused. The
    // prefix is the length of the type mark, 3 for "sz:".
    auto quotedRest = [&](qsizetype prefix) {
        qsizetype p = prefix;
        return ParseQuoted(rest, p, v.text) && p == rest.size();
    };
    if (rest.startsWith(QLatin1String("sz:"))) {
        v.type = REG_SZ;
        return quotedRest(3);
    }
    if (rest.startsWith(QLatin1String("sz(2):"))) {
        v.type = REG_EXPAND_SZ;
        return quotedRest(6);
    }
    if (rest.startsWith(QLatin1String("dword:"))) {
        const QString t = rest.mid(6).trimmed();
        bool ok = false;
        const uint n = t.toUInt(&ok, 16);
        // More than eight digits are refused even if the extra ones are leading zeros.
        if (!ok || t.size() > 8)
            return false;
        v.type = REG_DWORD;
        v.data.resize(4);
        for (int i = 0; i < 4; ++i)
            v.data[i] = char((n >> (8 * i)) & 0xFF);
        return true;
    }
    if (rest.startsWith(QLatin1String("hex:"))) {
        v.type = REG_BINARY;
        return ParseHexBytes(rest.mid(4), v.data);
    }
    if (rest.startsWith(QLatin1String("hex("))) {
        const qsizetype close = rest.indexOf(QLatin1String("):"));
        bool ok = false;
        if (close < 0)
            return false;
        // In "hex(7):61,00" the mark "):" is found at 5, so one character from position 4 is the
        // type, read as hexadecimal.
        v.type = rest.mid(4, close - 4).toUInt(&ok, 16);
        // String types are refused in this form: their content is taken from text elsewhere, and
        // bytes put in data would go unseen.
        return ok && v.type != REG_SZ && v.type != REG_EXPAND_SZ && ParseHexBytes(rest.mid(close + 2), v.data);
    }
    return false;
}

bool ParseKeyPath(const QString& inner, QStringList& out)
{
    out.clear();
    // The empty path of "[]" means the root, the counterpart of what FormatNode writes.
    if (inner.isEmpty())
        return true;
    for (const QString& raw : inner.split(QLatin1Char('\\'))) {
        QString name;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw.at(i) != QLatin1Char('%')) {
                name += raw.at(i);
                continue;
            }
            bool ok = false;
            const uint u = raw.mid(i + 1, 4).toUInt(&ok, 16);
            // The second test catches a code cut short by the end of the name: "50%25" is refused,
            // while "50%0025" gives "50%".
            if (!ok || i + 5 > raw.size())
                return false;
            name += QChar(char16_t(u));
            // Skips the four digits; the loop's own step passes the percent sign.
            i += 4;
        }
        // An empty component is an error here, whereas the paths given to CRegKey simply drop it.
        if (name.isEmpty())
            return false;
        out << name;
    }
    return true;
}

} // namespace

RegNode* RegNode::Child(const QString& childName)
{
    // Removing const is allowed because the node itself is not const here; the search is written
    // once, in the const form.
    return const_cast<RegNode*>(std::as_const(*this).Child(childName));
}

const RegNode* RegNode::Child(const QString& childName) const
{
    const QString key = Fold(childName);
    // Relies on the children being ordered by Fold(name). A node renamed in place, or added other
    // than through AddChild, could no longer be found.
    auto it = std::lower_bound(children.begin(), children.end(), key,
                               [](const RegNode& n, const QString& k) { return Fold(n.name) < k; });
    return it != children.end() && Fold(it->name) == key ? &*it : nullptr;
}

RegNode& RegNode::AddChild(const QString& childName)
{
    // A name that differs only in case gives the existing node, whose spelling stays.
    if (RegNode* existing = Child(childName))
        return *existing;
    const QString key = Fold(childName);
    auto it = std::lower_bound(children.begin(), children.end(), key,
                               [](const RegNode& n, const QString& k) { return Fold(n.name) < k; });
    RegNode node;
    node.name = childName;
    // Inserting at the place found keeps the order that Child() needs. Siblings may move in
    // memory, so pointers to them should not be kept across this call.
    return *children.insert(it, std::move(node));
}

bool RegNode::RemoveChild(const QString& childName)
{
    const QString key = Fold(childName);
    auto it = std::find_if(children.begin(), children.end(), [&](const RegNode& n) { return Fold(n.name) == key; });
    if (it == children.end())
        return false;
    children.erase(it);
    return true;
}

RegValue* RegNode::Value(const QString& valueName)
{
    return const_cast<RegValue*>(std::as_const(*this).Value(valueName));
}

const RegValue* RegNode::Value(const QString& valueName) const
{
    const QString key = Fold(valueName);
    // A plain search, since values are not sorted; EnumValue shows them in the order of this list.
    auto it = std::find_if(values.begin(), values.end(), [&](const RegValue& v) { return Fold(v.name) == key; });
    return it == values.end() ? nullptr : &*it;
}

QByteArray FormatRegistryText(const RegNode& root, const QString& title)
{
    // The title stands in a comment line that the reader skips, so it must not contain a line
    // break.
    QString out = QLatin1String("; Orvanta registry: ") + title + QLatin1Char('\n')
        + QLatin1String("; [key], then \"value\"=sz:\"text\" | dword:hex | hex:bytes | hex(type):bytes\n\n");
    FormatNode(root, QString(), out);
    return out.toUtf8();
}

bool ParseRegistryText(const QByteArray& bytes, RegNode& root, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        // Lines before the bad one may already have added keys, so the tree is emptied again.
        root = RegNode();
        return false;
    };
    root = RegNode();
    // A zero byte is valid UTF-8, so the decoder would let it pass; it has to be looked for
    // separately.
    if (bytes.contains('\0'))
        return fail(QStringLiteral("not text (zero byte)"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return fail(QStringLiteral("not valid UTF-8"));

    // Null until the first key line, so a value standing before any key is an error.
    RegNode* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Trimming also removes the carriage return of files with Windows line ends.
        const QString line = lines[n].trimmed();
        const QString where = QStringLiteral("line %1").arg(n + 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            QStringList path;
            if (!line.endsWith(QLatin1Char(']')) || !ParseKeyPath(line.mid(1, line.size() - 2), path))
                return fail(where + QStringLiteral(": bad key"));
            // A key line holds a full path, so the walk starts at the root and creates parents
            // that have no line of their own. A key that appears twice goes on filling the same
            // node.
            current = &root;
            for (const QString& name : path)
                current = &current->AddChild(name);
            continue;
        }
        RegValue v;
        if (!current || !ParseValue(line, v))
            return fail(where + QStringLiteral(": bad value"));
        // Of two values with the same name the later one wins and takes the place of the first,
        // with its own spelling of the name.
        if (RegValue* old = current->Value(v.name))
            *old = std::move(v);
        else
            current->values.push_back(std::move(v));
    }
    return true;
}
