/*
 * Finds the system's audio outputs with a GStreamer device monitor and keeps them as a numbered,
 * process-wide list. BuildOnce fills the vector behind Entries(); the text functions and MakeSink
 * then read that vector by zero-based index, so before the build they see an empty list. Entries
 * are not removed or reordered afterwards, which keeps an index valid for the life of the process.
 * No lock guards the list, so the build has to finish before another thread reads it.
 */
#include "devices/DeviceCatalog.h"

#include <gst/gst.h>

#include <cstring>

namespace ambrel {

namespace {

std::string Description(GstDevice* device)
{
    gchar* name = gst_device_get_display_name(device);
    std::string text = name ? name : "";
    g_free(name);
    return text;
}

// A device without properties, or without the field, counts as not default: the lookup writes its
// result only on success.
bool IsDefault(GstDevice* device)
{
    GstStructure* props = gst_device_get_properties(device);
    gboolean isDefault = FALSE;
    if (props) {
        gst_structure_get_boolean(props, "is-default", &isDefault);
        gst_structure_free(props);
    }
    return isDefault;
}

std::string MakeLine(int number, const std::string& description)
{
    return "(" + std::to_string(number) + ") " + description;
}

} // namespace

// Deliberately never destroyed: GStreamer objects must not be released from static
// destructors when the library is unloaded.
std::vector<DeviceCatalog::Entry>& DeviceCatalog::Entries()
{
    static auto* entries = new std::vector<Entry>();
    return *entries;
}

bool& DeviceCatalog::BuiltFlag()
{
    static bool built = false;
    return built;
}

bool DeviceCatalog::Built()
{
    return BuiltFlag();
}

void DeviceCatalog::BuildOnce()
{
    if (BuiltFlag())
        return;
    // Set before the work starts, so a failed GStreamer start or an empty device list is final and
    // not retried.
    BuiltFlag() = true;
    if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr))
        return;

    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Sink", nullptr);
    GList* devices = nullptr;
    if (gst_device_monitor_start(monitor)) {
        devices = gst_device_monitor_get_devices(monitor);
        gst_device_monitor_stop(monitor);
    }
    gst_object_unref(monitor);

    std::vector<GstDevice*> found;
    for (GList* l = devices; l; l = l->next)
        found.push_back(GST_DEVICE(l->data));
    // Frees the list nodes only; the reference to each device stays with the pointers in found.
    g_list_free(devices);
    if (found.empty())
        return;

    GstDevice* preferred = found.front();
    for (GstDevice* d : found) {
        if (IsDefault(d)) {
            preferred = d;
            break;
        }
    }
    auto& entries = Entries();
    // The preferred device is listed again under its own name below, so this entry needs a
    // reference of its own.
    entries.push_back({MakeLine(1, kDefaultLine), GST_DEVICE(gst_object_ref(preferred))});
    for (GstDevice* d : found)
        entries.push_back({MakeLine(static_cast<int>(entries.size()) + 1, Description(d)), d});
}

int DeviceCatalog::Count()
{
    return static_cast<int>(Entries().size());
}

std::string DeviceCatalog::Line(int device)
{
    if (device < 0 || device >= Count())
        return {};
    return Entries()[static_cast<std::size_t>(device)].line;
}

std::string DeviceCatalog::Text()
{
    std::string text;
    for (const auto& e : Entries())
        text += e.line + "\r\n";
    return text;
}

std::size_t DeviceCatalog::CopyText(char* buffer, std::size_t bytes)
{
    if (!buffer || bytes == 0)
        return 0;
    std::size_t used = 0;
    for (const auto& e : Entries()) {
        // Counts CR LF here and the NUL in the test below: a 10-byte line needs 13 bytes, and a
        // 12-byte buffer gets only the NUL.
        const std::size_t len = e.line.size() + 2;
        if (used + len + 1 > bytes)
            break;
        std::memcpy(buffer + used, e.line.data(), e.line.size());
        std::memcpy(buffer + used + e.line.size(), "\r\n", 2);
        used += len;
    }
    buffer[used] = '\0';
    return used;
}

GstElement* DeviceCatalog::MakeSink(int device, const char* name)
{
    if (device < 0 || device >= Count())
        return nullptr;
    return gst_device_create_element(Entries()[static_cast<std::size_t>(device)].device, name);
}

} // namespace ambrel
