#pragma once

#include <QString>

// The header words of the synastry table's sources as a TextID. An aspect names person 1's body
// first, then person 2's ("sol trígono luna" is not "luna trígono sol"); a body in a house is
// person 1's body in one of person 2's houses. Empty with a reason for words that name no factor.
QString SynastryTextIdForFactor(const QString& factor, QString* error = nullptr);
