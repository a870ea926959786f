/*
 * Keeps the orb tables in memory, fills them from built-in files with optional registry overrides,
 * and writes them back. Loading without a destination, reading, editing and saving all share
 * g_OrbTables, which starts as zeros, so LoadOrbTables has to run before GetOrb gives useful orbs
 * and before SaveOrbTables, which would otherwise store zeros. Files and registry hold
 * little-endian doubles; memory holds the machine's own order.
 */
#include "model/OrbTables.h"

#include "model/IO.h"
#include "model/RegistryNames.h"
#include "platform/core/ModalHook.h"
#include "platform/core/Registry.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

std::array<OrbTable, kOrbTableCount> g_OrbTables{};

namespace {

// Both name lists are indexed by OrbTableIndex, so their order must follow that enum.
constexpr const char* kResourceNames[kOrbTableCount] = {"RADIX", "KOMBINKOMPOSIT", "SYNASTRIE", "TRANSIT", "SOLARLUNAR"};
constexpr const char* kValueNames[kOrbTableCount] = {"RadixOrben", "KompositOrben", "SynastryOrben", "TransitOrben",
                                                     "SolarOrben"};
constexpr long kErrorResourceNotFound = 1814;   // the system's codes for a missing or unreadable resource
constexpr long kErrorResourceData = 1812;

QString& ResourceFolder()
{
    static QString folder = QStringLiteral(":/orbs/");
    return folder;
}

void ShowError(const QString& text)
{
    ModalRequest request;
    request.kind = ModalKind::MessageBox;
    request.caption = QStringLiteral("Error");
    request.text = text;
    request.type = MB_OK;
    ModalHook::Run(request, [&] { return ModalAnswer(ShowMessageBox(text, MB_OK)); });
}

// Swaps through an integer, so that a byte pattern not yet in machine order is never handled as a
// double.
void FromLittleEndian(double* cells)
{
    for (int i = 0; i < kOrbTableCells; ++i) {
        uint64_t bits;
        std::memcpy(&bits, cells + i, sizeof bits);
        bits = qFromLittleEndian(bits);
        std::memcpy(cells + i, &bits, sizeof bits);
    }
}

} // namespace

QString OrbTableResourceName(int table)
{
    return table >= 0 && table < kOrbTableCount ? QString::fromLatin1(kResourceNames[table]) : QString();
}

QString OrbTableValueName(int table)
{
    return table >= 0 && table < kOrbTableCount ? QString::fromLatin1(kValueNames[table]) : QString();
}

// Kinds that share a table share its edits: a value set for kind 6 is also what GetOrb returns for
// kinds 7 to 11.
int OrbTableOfKind(int kind)
{
    switch (kind) {
    case 0: case 13: case 14: return kOrbRadix;
    case 1: case 2: return kOrbSolarLunar;
    case 3: case 4: return kOrbKombinKomposit;
    case 5: return kOrbSynastrie;
    case 6: case 7: case 8: case 9: case 10: case 11: return kOrbTransit;
    default: return -1;
    }
}

// The file name is appended directly, so a folder given here must end with a slash.
void SetOrbResourceFolder(const QString& folder)
{
    ResourceFolder() = folder.isEmpty() ? QStringLiteral(":/orbs/") : folder;
}

// Stops at the first built-in table that fails; those loaded before it stay replaced. A missing
// registry key or value is no error and leaves the defaults.
long LoadOrbTables(double* destination, int index, int registrySwitch)
{
    const int first = index < 0 ? 0 : index;
    const int last = index < 0 ? kOrbTableCount - 1 : index;
    if (first >= kOrbTableCount)
        return ERROR_INVALID_PARAMETER;
    for (int t = first; t <= last; ++t) {
        QFile file(ResourceFolder() + OrbTableResourceName(t) + QStringLiteral(".bin"));
        if (!file.open(QIODevice::ReadOnly)) {
            ShowError(QStringLiteral("Can't open resource"));
            return kErrorResourceNotFound;
        }
        const QByteArray builtIn = file.readAll();
        // A table of another size would leave cells undefined: refuse it like a missing one.
        if (builtIn.size() != kOrbTableBytes) {
            ShowError(QStringLiteral("Can't load resource"));
            return kErrorResourceData;
        }
        // A single table goes to the start of the destination; when all are loaded, table 2 starts
        // at cell 814.
        double* target = destination ? destination + (index < 0 ? t * kOrbTableCells : 0) : g_OrbTables[t].data();
        // The built-in table goes in first, so that a stored value shorter than a table only
        // replaces its own length and the rest holds the defaults, never stale cells.
        std::memcpy(target, builtIn.constData(), kOrbTableBytes);
        if (registrySwitch == 1) {
            CRegKey key;
            if (key.Open(HKEY_CURRENT_USER, CIO::KeyPath(QString::fromLatin1(kKeyOrbs)), KEY_READ) == ERROR_SUCCESS) {
                QByteArray stored(kOrbTableBytes, '\0');
                std::memcpy(stored.data(), builtIn.constData(), kOrbTableBytes);
                uint32_t bytes = kOrbTableBytes;
                if (key.QueryBinaryValue(OrbTableValueName(t), stored.data(), &bytes) == ERROR_SUCCESS)
                    std::memcpy(target, stored.constData(), kOrbTableBytes);
            }
        }
        // Converted once, after the source is settled, because both sources use the same byte
        // order.
        FromLittleEndian(target);
    }
    return 0;
}

double GetOrb(int kind, int type, int body)
{
    // Kind 12 has one orb for all types and bodies, and must be answered before the lookup, which
    // gives -1 for it.
    if (kind == 12)
        return g_MidpointOrb;
    const int table = OrbTableOfKind(kind);
    if (table < 0 || type < 0 || type >= kAspectTypeCount || body < 0 || body >= kBodyCount)
        return 0.0;
    // Type 3 of body 2 is cell 3 + 11 x 2 = 25; the last cell is 10 + 11 x 36 = 406.
    return g_OrbTables[table][type + kAspectTypeCount * body];
}

void SetOrb(int kind, int type, int body, double value)
{
    const bool editable = (kind >= 0 && kind <= 6) || kind == 13 || kind == 14;
    if (!editable || type < 0 || type >= kAspectTypeCount || body < 0 || body >= kBodyCount)
        return;
    const int table = OrbTableOfKind(kind);
    if (table >= 0)
        g_OrbTables[table][type + kAspectTypeCount * body] = value;
}

bool SaveOrbTables()
{
    CRegKey key;
    const QString path = CIO::KeyPath(QString::fromLatin1(kKeyOrbs));
    if (key.Open(HKEY_CURRENT_USER, path, KEY_READ | KEY_WRITE) != ERROR_SUCCESS
        && key.Create(HKEY_CURRENT_USER, path) != ERROR_SUCCESS)
        return false;
    // Registry order: natal, composite, synastry, transit, returns.
    bool ok = true;
    for (int t = 0; t < kOrbTableCount; ++t) {
        // Works on a copy, so the tables in use keep the machine's byte order.
        std::array<double, kOrbTableCells> buffer = g_OrbTables[t];
        for (double& cell : buffer) {
            uint64_t bits;
            std::memcpy(&bits, &cell, sizeof bits);
            bits = qToLittleEndian(bits);
            std::memcpy(&cell, &bits, sizeof bits);
        }
        // The write stands before "&& ok", so one failure does not keep the later tables from
        // being written.
        ok = key.SetBinaryValue(OrbTableValueName(t), buffer.data(), kOrbTableBytes) == ERROR_SUCCESS && ok;
    }
    return ok;
}
