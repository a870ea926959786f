/*
 * Declares the aspect settings that the aspect cells read through a shared pointer. The arrays run
 * in parallel by aspect type, apart from the pair matrix, which is indexed by two bodies.
 * Construction fills them from SetDefaults, and Serialize may then replace the stored part.
 */
#pragma once

#include "model/Record.h"

#include "model/Globals.h"

#include <QString>

#include <array>
#include <cstdint>

// Aspect types, aspect lines and the central aspect circle.
class CKVAspectLayout {
public:
    CKVAspectLayout() { SetDefaults(); }
    void SetDefaults();
    void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign);

    QString GetName(int type) const;
    QString GetAbbreviation(int type) const;
    uint8_t GetSymbolChar(int type) const;   // 0 for no aspect (-1)
    int GetLineStyle(int type) const;
    int GetLineWidth(int type) const;
    // The Ref pointers stay valid only as long as this object lives, and are null for an invalid
    // type.
    int32_t* GetLineStyleRef(int type);
    int32_t* GetLineWidthRef(int type);
    int GetSwitch(int type) const;
    int32_t* GetSwitchRef(int type);
    int32_t* GetColourRef(int type);
    int32_t GetColour(int type) const;

    int GetPairValue(int a, int b) const;
    int32_t* GetPairValueRef(int a, int b);
    void SetPairValue(int a, int b, int value);

    double m_LargestRadius = 200.0;
    std::array<int32_t, kAspectTypeCount> m_LineStyle{};
    std::array<int32_t, kAspectTypeCount> m_LineWidth{};
    std::array<uint8_t, kAspectTypeCount> m_Glyphs{};
    std::array<QString, kAspectTypeCount> m_Names;
    std::array<QString, kAspectTypeCount> m_Abbreviations;
    int32_t m_CircleFlags = 1;
    // Nonzero hides the aspect of the ordered pair (a, b), kept at a * kBodyCount + b.
    std::array<int32_t, kBodyCount * kBodyCount> m_HiddenPairs{};
    std::array<int32_t, kAspectTypeCount> m_Switches{};
    std::array<int32_t, kAspectTypeCount> m_Colours{};
    int32_t m_CircleFillColour = 0x80FF80;
    int32_t m_CirclePenColour = 0x000000;
    double m_CircleInnerRadius = 0.0;
    double m_CircleOuterRadius = 31.0;
};
