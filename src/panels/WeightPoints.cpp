/*
 * Holds the weighting points in two global tables and exchanges them with one binary registry
 * value. Resetting and loading write both tables, while saving reads WeightPoints alone. Loading
 * overwrites just the entries the value covers, so a reset has to come first if the others are to
 * hold the built-in weights.
 */
#include "panels/WeightPoints.h"

#include "model/IO.h"
#include "platform/core/Registry.h"

#include <QByteArray>

WeightTable WeightPoints{};
WeightTable WeightPointsLoaded{};

namespace {
const QString kValWeights = QStringLiteral("GewPunkte");
}

void ResetWeightPoints()
{
    WeightTable defaults{};
    defaults[0] = 15;
    defaults[1] = 15;
    defaults[2] = defaults[3] = defaults[4] = 9;
    defaults[5] = defaults[6] = 5;
    defaults[35] = 15;
    defaults[36] = 10;
    WeightPoints = defaults;
    WeightPointsLoaded = defaults;
}

void LoadWeightPoints()
{
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, CIO::KeyPath(QString()), KEY_READ) != ERROR_SUCCESS)
        return;
    QByteArray value;
    if (key.QueryBinaryValue(kValWeights, value) != ERROR_SUCCESS)
        return;
    if (value.size() > qsizetype(sizeof(int32_t)) * kWeightBodies)
        return;
    // Whole weights only: 10 bytes give two, and the last two bytes are ignored.
    const int count = int(value.size() / 4);
    for (int i = 0; i < count; ++i) {
        uint32_t v = 0;
        // Lowest byte first on any machine: 0F 00 00 00 gives 15.
        for (int b = 0; b < 4; ++b)
            v |= uint32_t(uint8_t(value[4 * i + b])) << (8 * b);
        WeightPoints[std::size_t(i)] = int32_t(v);
        WeightPointsLoaded[std::size_t(i)] = int32_t(v);
    }
}

bool SaveWeightPoints()
{
    CRegKey key;
    const QString path = CIO::KeyPath(QString());
    if (key.Open(HKEY_CURRENT_USER, path) != ERROR_SUCCESS && key.Create(HKEY_CURRENT_USER, path) != ERROR_SUCCESS)
        return false;
    QByteArray value;
    value.reserve(qsizetype(sizeof(int32_t)) * kWeightBodies);
    for (int32_t w : WeightPoints)
        for (int b = 0; b < 4; ++b)
            value.append(char((uint32_t(w) >> (8 * b)) & 0xFF));
    return key.SetBinaryValue(kValWeights, value) == ERROR_SUCCESS;
}

int HouseToQuadrant(int house)
{
    // Three houses to a quadrant: 2 / 3 + 1 = 1, 11 / 3 + 1 = 4.
    return house >= 0 && house <= 11 ? house / 3 + 1 : 0;
}
