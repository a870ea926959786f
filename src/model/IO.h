#pragma once

#include <QString>

#include <cstdint>

// The settings store: moves the process-wide settings between their globals and the per-user
// registry, and offers the string-table and checksum helpers. Used as a short-lived local object.
// Loads keep a global unchanged when its value is absent or unusable; saves report failure.
class CIO {
public:
    CIO() = default;
    virtual ~CIO() = default;

    void LoadGeneralSettings();
    bool SaveGeneralSettings();
    void LoadMidpointOrb();
    bool SaveMidpointOrb();
    void LoadAspectBars();
    bool SaveAspectBars();
    void LoadChartDisplaySettings();
    bool SaveChartDisplaySettings();
    void LoadRunOptions();
    bool SaveRunOptions();
    void LoadUserFortuneSettings();
    bool SaveUserFortuneSettings();
    void LoadVocationOptions();
    bool SaveVocationOptions();
    void LoadPrintSettings();
    bool SavePrintSettings();
    void LoadPrintOptions();
    bool SavePrintOptions();
    QString LoadLastLayout();
    bool SaveLastLayout(const QString& fileName);

    QString GetChartFolder();
    bool SaveChartFolder(const QString& folder);
    uint16_t GetLastId();
    bool SaveLastId(uint16_t id);

    QString LoadStringPart(int id, int part) const;
    QString LoadString(int id) const;
    static uint16_t StringCrc16(const QString& text);
    QString GetZodiacModeName() const;

    // The registry key of one settings group: the root text of the string table plus the subkey.
    static QString KeyPath(const QString& subKey);
};
