#pragma once
#include <string>

typedef struct _GstBin GstBin;

namespace ambrel {

// While the debug switch is on, the pipeline opened last is kept as one DOT file in the
// temp folder (GST_DEBUG_DUMP_DOT_DIR when set); a new one replaces the previous file.
class GraphDump
{
public:
    static std::string Folder();
    // Removes the file written for the previous pipeline, if any.
    static void RemoveCurrent();
    // Writes the pipeline's graph; returns the file's path or "" when it could not be written.
    static std::string Write(GstBin* pipeline);
    static const std::string& CurrentFile();
};

} // namespace ambrel
