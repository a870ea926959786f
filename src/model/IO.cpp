/*
 * Moves the global settings between memory and the current user's registry, and serves the
 * program's string resources. Each group of settings has a Load and a Save method that open their
 * key, convert the values to little-endian bytes and report through the registry's status codes. A
 * Load that cannot open its key leaves the globals as they are, so they need their start values
 * beforehand. The names, widths and keys used by a Load and its Save have to stay in step.
 */
#include "model/IO.h"

#include "model/Globals.h"
#include "model/RegistryNames.h"
#include "model/StringIds.h"
#include "platform/core/Folders.h"
#include "platform/core/Registry.h"
#include "platform/core/StringTable.h"
#include "platform/core/TextCodec.h"

#include <QtEndian>

#include <cstring>
#include <map>
#include <mutex>
#include <type_traits>

namespace {

// The print zoom in percent that the options dialogs' slider offers.
constexpr uint32_t kPrintZoomMin = 20;
constexpr uint32_t kPrintZoomMax = 100;

QString Name(const char* name) { return QString::fromLatin1(name); }

bool OpenForReading(CRegKey& key, const char* subKey)
{
    return key.Open(HKEY_CURRENT_USER, CIO::KeyPath(Name(subKey)), KEY_READ) == ERROR_SUCCESS;
}

// Create also makes a key that does not exist yet, so the first save works on a fresh registry;
// reading uses Open and simply fails there.
bool OpenForWriting(CRegKey& key, const char* subKey)
{
    return key.Create(HKEY_CURRENT_USER, CIO::KeyPath(Name(subKey))) == ERROR_SUCCESS;
}

// Reads a little-endian binary value of up to sizeof(T) bytes over the current value, as the
// registry fills only as many bytes as were stored.
template <typename T>
bool QueryBinary(const CRegKey& key, const char* name, T& value)
{
    static_assert(std::is_integral_v<T> || std::is_floating_point_v<T>);
    unsigned char buffer[sizeof(T)];
    // Starting from the current value makes a short stored value replace only the low bytes: two
    // bytes 05 00 read over the 32-bit value 6 give 5, but over -1 they give 0xFFFF0005.
    const T current = qToLittleEndian(value);
    std::memcpy(buffer, &current, sizeof(T));
    uint32_t bytes = sizeof(T);
    if (key.QueryBinaryValue(Name(name), buffer, &bytes) != ERROR_SUCCESS)
        return false;
    T stored;
    std::memcpy(&stored, buffer, sizeof(T));
    value = qFromLittleEndian(stored);
    return true;
}

// The type of T fixes how many bytes are stored, which is why callers cast to int16_t or int32_t
// instead of passing a plain int.
template <typename T>
long SetBinary(CRegKey& key, const char* name, T value)
{
    const T stored = qToLittleEndian(value);
    return key.SetBinaryValue(Name(name), &stored, sizeof(T));
}

template <typename T, size_t N>
bool QueryTable(const CRegKey& key, const char* name, std::array<T, N>& table)
{
    // Works on a copy, so a failed query leaves the caller's table untouched, and a stored table
    // that is shorter replaces only the leading entries.
    std::array<T, N> buffer = table;
    uint32_t bytes = sizeof(buffer);
    if (key.QueryBinaryValue(Name(name), buffer.data(), &bytes) != ERROR_SUCCESS)
        return false;
    for (T& v : buffer)
        v = qFromLittleEndian(v);
    table = buffer;
    return true;
}

template <typename T, size_t N>
long SetTable(CRegKey& key, const char* name, const std::array<T, N>& table)
{
    std::array<T, N> buffer;
    for (size_t i = 0; i < N; ++i)
        buffer[i] = qToLittleEndian(table[i]);
    return key.SetBinaryValue(Name(name), buffer.data(), uint32_t(sizeof(buffer)));
}

// Values kept as 16 bits; an out-of-range index loads as the default rather than reaching a table.
void Query16(const CRegKey& key, const char* name, int& global, int limit = -1, int fallback = 0)
{
    uint32_t value = uint32_t(global);
    if (!QueryBinary(key, name, value))
        return;
    // The upper half may be left over from the current value when only two bytes were stored, so
    // it is dropped. The result lies in 0..65535 and needs no check against negative numbers.
    const int kept = int(value & 0xFFFF);
    // A negative limit means no upper bound. With limit 14 and fallback 6, a stored 20 loads as 6
    // and a stored 14 is kept.
    global = limit >= 0 && kept > limit ? fallback : kept;
}

bool QueryText(const CRegKey& key, const char* name, QString& value)
{
    uint32_t chars = kRegistryTextBuffer;
    return key.QueryStringValue(Name(name), value, &chars) == ERROR_SUCCESS;
}

// The caller's braced list is evaluated completely before this runs, so one failed write does not
// keep the later values from being written.
bool AllSucceeded(std::initializer_list<long> results)
{
    for (long r : results)
        if (r != ERROR_SUCCESS)
            return false;
    return true;
}

}

QString CIO::KeyPath(const QString& subKey)
{
    // The first line of the root string and the subkey are joined as they are, with no separator
    // put between them.
    return CIO().LoadStringPart(IDS_REGISTRY_ROOT, 0) + subKey;
}

void CIO::LoadGeneralSettings()
{
    CRegKey key;
    if (!OpenForReading(key, kKeySettings))
        return;
    // The default name from the resources applies when the key exists without this value; if the
    // key itself is missing, the method has already returned.
    if (!QueryText(key, kValZodType, g_ZodType))
        g_ZodType = LoadStringPart(IDS_USER_ZODIAC, 0);
    Query16(key, kValHoroscope, g_DefaultChartKind, kChartKindCount - 1, 6);
    QueryBinary(key, kValTransitKalender, g_TransitKalender);
    // Stored as two bytes, so it is read through a variable of that width, which also keeps the
    // sign when it is widened to int.
    int16_t autoLoad = int16_t(g_AutoLoad);
    if (QueryBinary(key, kValAutoLoad, autoLoad))
        g_AutoLoad = autoLoad;
    int16_t autoCenter = int16_t(g_AutoCenter);
    if (QueryBinary(key, kValAutoCenter, autoCenter))
        g_AutoCenter = autoCenter;
    QueryBinary(key, kValZodGrad, g_ZodGrad);
}

bool CIO::SaveGeneralSettings()
{
    CRegKey key;
    if (!OpenForWriting(key, kKeySettings))
        return false;
    // The widths differ by value: the two auto switches take two bytes, the chart kind four, of
    // which loading keeps the low 16 bits.
    return AllSucceeded({key.SetStringValue(Name(kValZodType), g_ZodType),
                         SetBinary(key, kValHoroscope, int32_t(g_DefaultChartKind)),
                         SetBinary(key, kValTransitKalender, g_TransitKalender),
                         SetBinary(key, kValAutoLoad, int16_t(g_AutoLoad)),
                         SetBinary(key, kValAutoCenter, int16_t(g_AutoCenter)),
                         SetBinary(key, kValZodGrad, g_ZodGrad)});
}

void CIO::LoadMidpointOrb()
{
    CRegKey key;
    if (OpenForReading(key, kKeySettings))
        QueryBinary(key, kValMidpointOrb, g_MidpointOrb);
}

bool CIO::SaveMidpointOrb()
{
    CRegKey key;
    return OpenForWriting(key, kKeySettings) && SetBinary(key, kValMidpointOrb, g_MidpointOrb) == ERROR_SUCCESS;
}

void CIO::LoadAspectBars()
{
    CRegKey key;
    // The local copy gives the value a fixed width of four bytes, and the global changes only
    // after a successful read.
    int32_t mode = g_SelectionBarMode;
    if (OpenForReading(key, kKeySettings) && QueryBinary(key, kValAspectBars, mode))
        g_SelectionBarMode = mode;
}

bool CIO::SaveAspectBars()
{
    CRegKey key;
    return OpenForWriting(key, kKeySettings)
        && SetBinary(key, kValAspectBars, int32_t(g_SelectionBarMode)) == ERROR_SUCCESS;
}

void CIO::LoadChartDisplaySettings()
{
    CRegKey key;
    if (!OpenForReading(key, kKeySettings))
        return;
    // The values are read independently, so a missing one keeps its current setting without
    // stopping the rest.
    QueryTable(key, kValAspectSettings, g_AspectSettings);
    Query16(key, kValHouseLimit, g_HouseLimit);
    Query16(key, kValXSplitter, g_xSplitterSize);
    Query16(key, kValYSplitter, g_ySplitterSize);
    Query16(key, kValZodiacMode, g_ZodiacMode, kZodiacModeUser, 0);
    // The value is a position among six house systems, 0 to 5; a stored 7 loads as 0.
    Query16(key, kValHouseSystem, g_HouseSystem, kHouseSystemCount - 1, 0);
}

bool CIO::SaveChartDisplaySettings()
{
    CRegKey key;
    if (!OpenForWriting(key, kKeySettings))
        return false;
    return AllSucceeded({SetTable(key, kValAspectSettings, g_AspectSettings),
                         SetBinary(key, kValHouseLimit, int32_t(g_HouseLimit)),
                         SetBinary(key, kValXSplitter, int32_t(g_xSplitterSize)),
                         SetBinary(key, kValYSplitter, int32_t(g_ySplitterSize)),
                         SetBinary(key, kValZodiacMode, int32_t(g_ZodiacMode)),
                         SetBinary(key, kValHouseSystem, int32_t(g_HouseSystem))});
}

void CIO::LoadRunOptions()
{
    CRegKey key;
    if (OpenForReading(key, kKeySettings))
        Query16(key, kValRunOptions, g_RunOptions);
}

bool CIO::SaveRunOptions()
{
    CRegKey key;
    return OpenForWriting(key, kKeySettings) && SetBinary(key, kValRunOptions, int32_t(g_RunOptions)) == ERROR_SUCCESS;
}

void CIO::LoadUserFortuneSettings()
{
    CRegKey key;
    // One 32-bit entry per body; changing kBodyCount changes the size of the stored table too.
    if (OpenForReading(key, kKeySettings))
        QueryTable(key, kValUserFortune, g_UserFortuneSettings);
}

bool CIO::SaveUserFortuneSettings()
{
    CRegKey key;
    return OpenForWriting(key, kKeySettings) && SetTable(key, kValUserFortune, g_UserFortuneSettings) == ERROR_SUCCESS;
}

void CIO::LoadVocationOptions()
{
    CRegKey key;
    if (OpenForReading(key, kKeySettings))
        QueryTable(key, kValVocation, g_VocationOptions);
}

bool CIO::SaveVocationOptions()
{
    CRegKey key;
    return OpenForWriting(key, kKeySettings) && SetTable(key, kValVocation, g_VocationOptions) == ERROR_SUCCESS;
}

void CIO::LoadPrintSettings()
{
    CRegKey key;
    // The print values live under their own key, apart from the general settings.
    if (!OpenForReading(key, kKeyPrint))
        return;
    int32_t show = g_ShowPrintSettings;
    if (QueryBinary(key, kValShowPrintSettings, show))
        g_ShowPrintSettings = show;
    int32_t sort = g_PrintSort;
    if (QueryBinary(key, kValPrintSort, sort))
        g_PrintSort = sort;
}

bool CIO::SavePrintSettings()
{
    CRegKey key;
    if (!OpenForWriting(key, kKeyPrint))
        return false;
    return AllSucceeded({SetBinary(key, kValShowPrintSettings, int32_t(g_ShowPrintSettings)),
                         SetBinary(key, kValPrintSort, int32_t(g_PrintSort))});
}

void CIO::LoadPrintOptions()
{
    CRegKey key;
    if (!OpenForReading(key, kKeyPrint))
        return;
    key.QueryDWORDValue(Name(kValPrintOptions), g_PrintOptions[0]);
    key.QueryDWORDValue(Name(kValPrintOptions2), g_PrintOptions[1]);
    // A zoom the slider cannot show would shrink the printout to nothing: it loads as 100.
    const uint32_t zoom = g_PrintOptions[0] >> 16;
    // The check runs on whatever the word holds, stored or not, and keeps the section bits:
    // 0x0005BFFF has zoom 5 and becomes 0x0064BFFF.
    if (zoom < kPrintZoomMin || zoom > kPrintZoomMax)
        g_PrintOptions[0] = (g_PrintOptions[0] & 0xFFFFu) | (kPrintZoomMax << 16);
}

bool CIO::SavePrintOptions()
{
    CRegKey key;
    if (!OpenForWriting(key, kKeyPrint))
        return false;
    return AllSucceeded({key.SetDWORDValue(Name(kValPrintOptions), g_PrintOptions[0]),
                         key.SetDWORDValue(Name(kValPrintOptions2), g_PrintOptions[1])});
}

QString CIO::LoadLastLayout()
{
    CRegKey key;
    if (OpenForReading(key, kKeySettings)) {
        // Once the key is open, a missing value means no last layout, so the old name is cleared.
        // If the key cannot be opened, the name in memory stays.
        g_LastLayout.clear();
        QString name;
        if (QueryText(key, kValLastLayout, name))
            g_LastLayout = name;
    }
    return g_LastLayout;
}

bool CIO::SaveLastLayout(const QString& fileName)
{
    // Set before the registry is touched, so the running program uses the new name even when the
    // write fails.
    g_LastLayout = fileName;
    CRegKey key;
    return OpenForWriting(key, kKeySettings) && key.SetStringValue(Name(kValLastLayout), fileName) == ERROR_SUCCESS;
}

QString CIO::GetChartFolder()
{
    QString folder;
    CRegKey key;
    if (OpenForReading(key, kKeyBrowse))
        QueryText(key, kValBrowseInfo, folder);
    // An unopened key, a missing value and an empty text all end here, with the default folder.
    if (folder.isEmpty())
        return Folders::ChartFolderParent() + LoadStringPart(IDS_CHART_FOLDER, 0) + u'/';
    // Converted before the slash test, so that the test sees the path in the form that is
    // returned. Callers can append a file name directly.
    folder = Folders::FromWindowsPath(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool CIO::SaveChartFolder(const QString& folder)
{
    // An empty folder counts as success and leaves the stored one in force.
    if (folder.isEmpty())
        return true;
    const QString stored = folder.endsWith(u'/') ? folder : folder + u'/';
    CRegKey key;
    return OpenForWriting(key, kKeyBrowse) && key.SetStringValue(Name(kValBrowseInfo), stored) == ERROR_SUCCESS;
}

uint16_t CIO::GetLastId()
{
    // Zero is the answer when no id was stored yet.
    uint16_t id = 0;
    CRegKey key;
    if (OpenForReading(key, kKeyBrowse))
        QueryBinary(key, kValLastId, id);
    return id;
}

bool CIO::SaveLastId(uint16_t id)
{
    CRegKey key;
    return OpenForWriting(key, kKeyBrowse) && SetBinary(key, kValLastId, id) == ERROR_SUCCESS;
}

QString CIO::LoadStringPart(int id, int part) const
{
    // The leading :: reaches the global function. A string can hold two parts split at its first
    // line break: "Sol\nSo" gives "Sol" for part 0 and "So" for any other part. Without a break,
    // every part is the whole text.
    const QString text = ::LoadString(id);
    const qsizetype lineBreak = text.indexOf(u'\n');
    if (lineBreak < 0)
        return text;
    return part == 0 ? text.left(lineBreak) : text.mid(lineBreak + 1);
}

QString CIO::LoadString(int id) const
{
    return ::LoadString(id);
}

const CIO::StringRun& CIO::LoadStringRun(int first, int count)
{
    static std::mutex mutex;
    static std::map<std::pair<int, int>, StringRun> runs;
    // Held while a new run is filled, so a second thread asking for the same run waits until it is
    // complete.
    const std::lock_guard lock(mutex);
    // The key is the pair of first id and count, so overlapping runs are stored separately.
    // Entries are not removed and map nodes do not move, which keeps the returned reference valid
    // after the lock is released.
    auto [it, added] = runs.try_emplace({first, count});
    if (added) {
        const CIO io;
        for (int i = 0; i < count; ++i) {
            it->second.whole.push_back(io.LoadString(first + i));
            it->second.part0.push_back(io.LoadStringPart(first + i, 0));
            it->second.part1.push_back(io.LoadStringPart(first + i, 1));
        }
    }
    return it->second;
}

uint16_t CIO::StringCrc16(const QString& text)
{
    // The start value is part of the result, and an empty text returns it unchanged. Changing it,
    // the polynomial or the byte conversion would give other checksums for the same text.
    uint16_t crc = 0x0020;
    for (const char byte : ChecksumBytes(text)) {
        // Each byte enters at the top and is shifted out bit by bit; 0x4000 becomes 0x8000, while
        // 0x8000 loses its top bit and becomes 0x1021.
        crc ^= uint16_t(uint8_t(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

QString CIO::GetZodiacModeName() const
{
    if (g_ZodiacMode == kZodiacModeUser)
        return g_ZodType;
    // The user mode has returned its own name above; any other number outside 0 to 21 is shown
    // under the name of mode 0.
    const int mode = g_ZodiacMode >= 0 && g_ZodiacMode < kZodiacModeUser ? g_ZodiacMode : 0;
    return LoadStringPart(IDS_ZODIAC_MODE_FIRST + mode, 0);
}
