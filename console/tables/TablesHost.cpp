/*
 * Keeps a plain pointer to the host without owning it, so the host must outlive its use here.
 */
#include "tables/TablesHost.h"

namespace halvista {

namespace {

TablesHost* g_host = nullptr;

} // namespace

void TablesHost::set(TablesHost* host)
{
    g_host = host;
}

TablesHost* TablesHost::current()
{
    return g_host;
}

} // namespace halvista
