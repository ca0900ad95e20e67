/*
 * Gives GStreamer a device provider whose devices are sinks that measure what they receive.
 * Install stores the wanted descriptions and registers the provider; a probe then makes one device
 * object per description, and creating a device's element connects its sink to the CaptureRecord
 * of that description. Tests read the same record through Capture. The registry behind this is
 * shared by the whole process, so records outlive single devices and pipelines.
 */
#include "TestDevices.h"

#include <gst/gst.h>

#include <map>
#include <memory>

namespace ambrel::test {

namespace {

// Records are keyed by description, so two devices with the same description share one. Entries
// are not erased, which keeps pointers to them valid.
struct Registry
{
    std::vector<std::string> descriptions;
    int defaultIndex = -1;
    std::map<std::string, std::unique_ptr<CaptureRecord>> records;
};

Registry& State()
{
    // Never freed, so a device or sink still alive at exit does not hold a dangling record
    // pointer.
    static auto* registry = new Registry();
    return *registry;
}

void OnHandoff(GstElement*, GstBuffer* buffer, GstPad*, gpointer data)
{
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    // Relies on the caps filter's stereo float format: 8 bytes a frame, so 4096 bytes are 512
    // frames.
    const std::size_t frames = map.size / (2 * sizeof(float));
    // A buffer without a timestamp counts as time 0, since a negative first time would read as
    // nothing arrived.
    const int64_t pts = GST_BUFFER_PTS_IS_VALID(buffer) ? static_cast<int64_t>(GST_BUFFER_PTS(buffer)) : 0;
    static_cast<CaptureRecord*>(data)->Add(reinterpret_cast<const float*>(map.data), frames, pts);
    gst_buffer_unmap(buffer, &map);
}

} // namespace

} // namespace ambrel::test

// ---- GObject types: a capture device and its provider.

G_BEGIN_DECLS

typedef struct
{
    // The parent must stay the first member, because GObject casts between the two types by
    // address.
    GstDevice parent;
    // Borrowed from the registry, so the device does not free it.
    ambrel::test::CaptureRecord* record;
} AmbrelTestDevice;
typedef struct
{
    GstDeviceClass parent_class;
} AmbrelTestDeviceClass;

typedef struct
{
    GstDeviceProvider parent;
} AmbrelTestProvider;
typedef struct
{
    GstDeviceProviderClass parent_class;
} AmbrelTestProviderClass;

GType ambrel_test_device_get_type(void);
GType ambrel_test_provider_get_type(void);

G_END_DECLS

G_DEFINE_TYPE(AmbrelTestDevice, ambrel_test_device, GST_TYPE_DEVICE)
G_DEFINE_TYPE(AmbrelTestProvider, ambrel_test_provider, GST_TYPE_DEVICE_PROVIDER)

static GstElement* ambrel_test_device_create_element(GstDevice* device, const gchar* name)
{
    auto* self = reinterpret_cast<AmbrelTestDevice*>(device);
    // A device whose sink cannot be had, like an output that vanished.
    gchar* display = gst_device_get_display_name(device);
    const bool broken = g_str_has_prefix(display, "Broken");
    const bool plain = g_str_has_prefix(display, "Plain");
    g_free(display);
    if (broken)
        return nullptr;
    // No handoff is connected here, so this device's record stays empty.
    if (plain) {
        GstElement* only = gst_element_factory_make("fakesink", name);
        g_object_set(only, "sync", TRUE, nullptr);
        return only;
    }
    GstElement* bin = gst_bin_new(name);
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* caps = gst_element_factory_make("capsfilter", nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    // The converter accepts other raw formats from the player, and this filter fixes the layout
    // OnHandoff assumes.
    GstCaps* format = gst_caps_from_string("audio/x-raw,format=F32LE,channels=2,layout=interleaved");
    g_object_set(caps, "caps", format, nullptr);
    gst_caps_unref(format);
    // sync: the device consumes in real time, like a sound card.
    g_object_set(sink, "sync", TRUE, "signal-handoffs", TRUE, nullptr);
    // The record pointer is read now, not at each buffer, so the probe must have set it before an
    // element is created. The handler runs on the streaming thread.
    g_signal_connect(sink, "handoff", G_CALLBACK(ambrel::test::OnHandoff), self->record);
    gst_bin_add_many(GST_BIN(bin), convert, caps, sink, nullptr);
    gst_element_link_many(convert, caps, sink, nullptr);
    GstPad* pad = gst_element_get_static_pad(convert, "sink");
    // The ghost pad exposes the converter's input as the bin's own, so the bin links like a single
    // sink.
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", pad));
    gst_object_unref(pad);
    return bin;
}

static void ambrel_test_device_class_init(AmbrelTestDeviceClass* klass)
{
    GST_DEVICE_CLASS(klass)->create_element = ambrel_test_device_create_element;
}

static void ambrel_test_device_init(AmbrelTestDevice* self)
{
    // Stays null until the probe assigns the record, as g_object_new has no property for it.
    self->record = nullptr;
}

static GList* ambrel_test_provider_probe(GstDeviceProvider*)
{
    auto& state = ambrel::test::State();
    GList* devices = nullptr;
    // Devices come out in the order given to Install, so defaultIndex 1 marks the second
    // description.
    for (std::size_t i = 0; i < state.descriptions.size(); ++i) {
        const std::string& d = state.descriptions[i];
        GstCaps* caps = gst_caps_from_string("audio/x-raw");
        GstStructure* props = gst_structure_new("test-properties", "is-default", G_TYPE_BOOLEAN,
                                                static_cast<int>(i) == state.defaultIndex, nullptr);
        auto* device = static_cast<AmbrelTestDevice*>(g_object_new(ambrel_test_device_get_type(), "display-name",
                                                                   d.c_str(), "device-class", "Audio/Sink", "caps",
                                                                   caps, "properties", props, nullptr));
        // The device holds its own caps and properties, so the local ones are released.
        gst_caps_unref(caps);
        gst_structure_free(props);
        // Install has already made a record for each description; without one this lookup would
        // add an empty entry and give a null pointer.
        device->record = state.records[d].get();
        devices = g_list_append(devices, device);
    }
    return devices;
}

static void ambrel_test_provider_class_init(AmbrelTestProviderClass* klass)
{
    GstDeviceProviderClass* dp = GST_DEVICE_PROVIDER_CLASS(klass);
    dp->probe = ambrel_test_provider_probe;
    gst_device_provider_class_set_static_metadata(dp, "Test capture devices", "Sink/Audio",
                                                  "Capture sinks that record what reaches them", "tests");
}

static void ambrel_test_provider_init(AmbrelTestProvider*)
{
}

namespace ambrel::test {

// A later call replaces the device list but keeps existing records with their totals, so a test
// that wants fresh numbers calls ResetAll.
void TestDevices::Install(const std::vector<std::string>& descriptions, int defaultIndex)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    auto& state = State();
    state.descriptions = descriptions;
    state.defaultIndex = defaultIndex;
    for (const auto& d : descriptions)
        if (!state.records.count(d))
            state.records[d] = std::make_unique<CaptureRecord>();

    // The provider type is registered once per process; later calls only change what the next
    // probe returns.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // Must come before the registration below, or the loop would take this provider's rank away
    // too.
    GList* factories = gst_device_provider_factory_list_get_device_providers(GST_RANK_NONE);
    for (GList* l = factories; l; l = l->next)
        gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(l->data), GST_RANK_NONE);
    gst_plugin_feature_list_free(factories);
    gst_device_provider_register(nullptr, "ambreltestprovider", GST_RANK_PRIMARY, ambrel_test_provider_get_type());
}

CaptureRecord& TestDevices::Capture(const std::string& description)
{
    // Throws std::out_of_range for a description that was never installed. The reference stays
    // valid across later Install calls.
    return *State().records.at(description);
}

void TestDevices::ResetAll()
{
    for (auto& [name, record] : State().records)
        record->Reset();
}

} // namespace ambrel::test
