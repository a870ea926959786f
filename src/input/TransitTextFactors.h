#pragma once

#include <QString>

// The header words of the transit table's sources as a TextID. An aspect names the moving body
// first, then the natal body ("sol conjunción sol": the transiting Sun on the natal Sun); a body
// in a house is the moving body in a natal house. Empty with a reason for words that name no factor.
QString TransitTextIdForFactor(const QString& factor, QString* error = nullptr);
