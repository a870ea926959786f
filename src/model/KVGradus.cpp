#include "model/KVGradus.h"

void CKVGradus::SetDefaults()
{
    m_LargestRadius = 200.0;
    m_Visible = 1;
    m_Flags = 0x2E07;
    m_FillColour = 0xFFFF00;
    m_PenColour = 0x000000;
    m_InnerRadius = 56.0;
    m_OuterRadius = 60.0;
    m_LineWidth = 1;
}

void CKVGradus::SetDefaults2()
{
    SetDefaults();
    m_Flags = 0x1E07;
    m_InnerRadius = 75.0;
    m_OuterRadius = 79.0;
}
