#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The in-memory tree of one registry root and its text form (described in Registry.h).
struct RegValue
{
    QString name;
    std::uint32_t type = 0;
    QString text;    // REG_SZ and REG_EXPAND_SZ
    QByteArray data; // every other type; REG_DWORD as four little-endian bytes

    bool operator==(const RegValue&) const = default;
};

struct RegNode
{
    QString name;
    std::vector<RegValue> values;  // in the order first written
    std::vector<RegNode> children; // sorted by case-folded name

    RegNode* Child(const QString& name);
    const RegNode* Child(const QString& name) const;
    RegNode& AddChild(const QString& name);
    bool RemoveChild(const QString& name);
    RegValue* Value(const QString& name);
    const RegValue* Value(const QString& name) const;

    bool operator==(const RegNode&) const = default;
};

QByteArray FormatRegistryText(const RegNode& root, const QString& title);
// False (with a reason naming the line) when the bytes are not valid UTF-8 text or do not parse.
bool ParseRegistryText(const QByteArray& bytes, RegNode& root, QString* error);
