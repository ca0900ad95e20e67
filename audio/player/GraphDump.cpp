/*
 * Saves a pipeline's graph as a DOT file and remembers its path in Current(), so that the next
 * Write can delete it first. An empty path means there is no file to remove.
 */
#include "player/GraphDump.h"

#include <gst/gst.h>
#include <unistd.h>

#include <cstdio>

namespace ambrel {

namespace {
std::string& Current()
{
    static auto* path = new std::string();
    return *path;
}
unsigned g_sequence = 0;
} // namespace

std::string GraphDump::Folder()
{
    const char* dir = g_getenv("GST_DEBUG_DUMP_DOT_DIR");
    return (dir && *dir) ? dir : g_get_tmp_dir();
}

const std::string& GraphDump::CurrentFile()
{
    return Current();
}

void GraphDump::RemoveCurrent()
{
    if (!Current().empty()) {
        std::remove(Current().c_str());
        Current().clear();
    }
}

std::string GraphDump::Write(GstBin* pipeline)
{
    RemoveCurrent();
    gchar* dot = gst_debug_bin_to_dot_data(pipeline, GST_DEBUG_GRAPH_SHOW_ALL);
    if (!dot)
        return {};
    // The process id and the rising counter keep names apart between processes and between dumps.
    gchar* name = g_strdup_printf("ambrel-pid%d-graph%u.dot", static_cast<int>(getpid()), ++g_sequence);
    gchar* path = g_build_filename(Folder().c_str(), name, nullptr);
    std::string written;
    if (g_file_set_contents(path, dot, -1, nullptr))
        written = path;
    g_free(path);
    g_free(name);
    g_free(dot);
    // After a failed write this stores an empty path, so RemoveCurrent deletes nothing.
    Current() = written;
    return written;
}

} // namespace ambrel
