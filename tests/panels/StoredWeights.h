#pragma once

// The weighting value "GewPunkte" as the program keeps it among the user's settings.
#include "model/IO.h"
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <QByteArray>

// Stores the value, or deletes it for null.
inline void StoreWeights(const QByteArray* value)
{
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, CIO::KeyPath(QString())), ERROR_SUCCESS);
    if (value)
        key.SetBinaryValue(QStringLiteral("GewPunkte"), *value);
    else
        key.DeleteValue(QStringLiteral("GewPunkte"));
}

// Empty when none is stored.
inline QByteArray StoredWeights()
{
    CRegKey key;
    QByteArray value;
    if (key.Open(HKEY_CURRENT_USER, CIO::KeyPath(QString()), KEY_READ) == ERROR_SUCCESS)
        key.QueryBinaryValue(QStringLiteral("GewPunkte"), value);
    return value;
}
