/*
 * Keeps one non-owning host pointer, null until SetScribletHost stores one.
 */
#include "texts/ScribletHost.h"

namespace {
IScribletHost* g_host = nullptr;
}

IScribletHost* GetScribletHost()
{
    return g_host;
}

void SetScribletHost(IScribletHost* host)
{
    g_host = host;
}
