#include "model/KVTimePlace.h"

CKVTimePlace::CKVTimePlace()
    : m_DateTime(COleDateTime::GetCurrentTime())
{
}

double CKVTimePlace::GetZoneHours(int withExtra) const
{
    return withExtra ? m_Zone + m_ExtraSeconds / 3600.0 : m_Zone;
}
