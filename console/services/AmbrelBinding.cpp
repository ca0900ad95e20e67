/*
 * Forwards the console's AE_ calls to an audio library that is opened at run time. Each wrapper
 * asks Bound for its function, which goes through the core's single AmbrelBinding: resolve() hands
 * out a cached address, or loads the library if needed, looks the name up and caches it. Wrappers
 * that take a QString convert it to UTF-8 first. A failed load or lookup goes to fail(), which
 * does not return, so wrappers never check for a missing function. The console core must exist
 * before the first call.
 */
#include "services/AmbrelBinding.h"

#include "formats/AppPaths.h"
#include "services/ConsoleCore.h"
#include "services/DialogPrompts.h"

#include "ambrel.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <type_traits>

namespace halvista {

namespace {

constexpr const char* kLibraryName = "libambrel.so";

// Indexed by AmbrelBinding::Function, so the order must match the enum exactly: Play is 4, and
// entry 4 is "AE_Play". The array size catches an extra name, but not two swapped ones.
constexpr std::array<const char*, AmbrelBinding::FunctionCount> kExportNames = {
    "AE_Init",
    "AE_Free",
    "AE_SetFileName",
    "AE_Open",
    "AE_Play",
    "AE_Pause",
    "AE_Stop",
    "AE_Close",
    "AE_GetStates",
    "AE_GetFileDuration",
    "AE_GetPosition",
    "AE_SetPosition",
    "AE_SetVolume",
    "AE_GetVolume",
    "AE_SelectDevice",
    "AE_SelectDeviceList",
    "AE_SetPan",
    "AE_GetVU",
    "AE_FadePlay",
    "AE_GetDeviceList",
    "AE_GetDeviceListVB",
    "AE_RegistryFilter",
};

// The console's view of the exports must be the library's own.
static_assert(DeviceListBytes == AMBREL_DEVICE_LIST_BYTES);
// These compare pointer types at build time, because the cast in Bound accepts any signature and a
// mismatch would otherwise show only as a bad call.
static_assert(std::is_same_v<ambrel::InitFn, decltype(&::AE_Init)>);
static_assert(std::is_same_v<ambrel::FreeFn, decltype(&::AE_Free)>);
static_assert(std::is_same_v<ambrel::SetFileNameFn, decltype(&::AE_SetFileName)>);
static_assert(std::is_same_v<ambrel::PlayerFn, decltype(&::AE_Open)>);
static_assert(std::is_same_v<ambrel::PlayerFn, decltype(&::AE_GetPosition)>);
static_assert(std::is_same_v<ambrel::PlayerValueFn, decltype(&::AE_SetVolume)>);
static_assert(std::is_same_v<ambrel::PlayerValueFn, decltype(&::AE_GetVU)>);
static_assert(std::is_same_v<ambrel::FadePlayFn, decltype(&::AE_FadePlay)>);
static_assert(std::is_same_v<ambrel::GetDeviceListFn, decltype(&::AE_GetDeviceList)>);
static_assert(std::is_same_v<ambrel::GetDeviceListVBFn, decltype(&::AE_GetDeviceListVB)>);
static_assert(std::is_same_v<ambrel::RegistryFilterFn, decltype(&::AE_RegistryFilter)>);

// Fn must be the signature of the function named by the enumerator; nothing here checks the
// pairing, so each wrapper has to name both correctly.
template <class Fn>
Fn Bound(AmbrelBinding::Function function)
{
    return reinterpret_cast<Fn>(AmbrelBinding::instance().resolve(function));
}

QString DlError()
{
    // dlerror() also clears the error it returns, so the text is read once and kept.
    const char* error = dlerror();
    return error ? QString::fromLocal8Bit(error) : QString();
}

} // namespace

AmbrelBinding& AmbrelBinding::instance()
{
    return ConsoleCore::current().ambrel;
}

void AmbrelBinding::load()
{
    // The copy beside the program wins; only when there is none does the system search.
    const QString local = AppDir() + QLatin1Char('/') + QLatin1String(kLibraryName);
    const bool hasLocal = QFileInfo::exists(local);
    // A path with a slash makes dlopen open that very file, while the bare name starts the system
    // search. A local copy that exists but cannot be loaded ends the program; the system's copy is
    // not tried.
    const QByteArray target = hasLocal ? QFile::encodeName(local) : QByteArray(kLibraryName);
    // Drops any older error, so that DlError() reports this dlopen.
    dlerror();
    // RTLD_NOW makes unresolved symbols fail here instead of in the middle of a later call;
    // RTLD_LOCAL keeps the library's symbols from libraries loaded afterwards.
    m_handle = dlopen(target.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        fail(QStringLiteral("无法加载音频库 %1，程序不能启动。").arg(QLatin1String(kLibraryName)), DlError());
    }
    m_path = hasLocal ? local : QLatin1String(kLibraryName);
    // The system search may have found it anywhere; name the file it actually used.
    Dl_info info{};
    // Any address inside the library would do for dladdr. If this lookup fails, m_path keeps the
    // name set above, and resolve() reports a missing function when it is called for.
    if (void* any = dlsym(m_handle, kExportNames[Init]); any && dladdr(any, &info) && info.dli_fname)
        m_path = QFile::decodeName(info.dli_fname);
}

void* AmbrelBinding::resolve(Function function)
{
    // The first AE_Play finds slot 4 empty, looks the name up and fills the slot; later calls
    // return from here without touching the loader.
    if (void* bound = m_functions[function])
        return bound;
    if (!m_handle)
        load();
    dlerror();
    void* address = dlsym(m_handle, kExportNames[function]);
    if (!address) {
        fail(QStringLiteral("音频库 %1 缺少函数 %2，程序不能启动。").arg(m_path, QLatin1String(kExportNames[function])),
             DlError());
    }
    // Stored only after the null check, so a filled slot always holds a usable address until
    // unload() empties it.
    m_functions[function] = address;
    return address;
}

void AmbrelBinding::unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
    m_path.clear();
    // The addresses pointed into the closed library; a slot left filled would make resolve() skip
    // the reload and return a stale one.
    m_functions.fill(nullptr);
}

void AmbrelBinding::fail(const QString& message, const QString& detail)
{
    // Written before the dialog, so the reason is on stderr even when no window can be shown or
    // nobody closes it.
    std::fprintf(stderr, "halvista: %s %s\n", qPrintable(message), qPrintable(detail));
    std::fflush(stderr);
    // A message box needs a QApplication; with no application object, or a plain QCoreApplication,
    // the cast gives null and stderr alone carries the message.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        ConsolePrompts().notice(nullptr, QStringLiteral("提示"),
                                detail.isEmpty() ? message : message + QLatin1Char('\n') + detail,
                                QMessageBox::Warning);
    }
    // Half-started windows and the library state are not to be trusted now: end at once,
    // without running destructors of a partly built program.
    std::fflush(stdout);
    // _Exit does not flush stdio buffers, which is why both streams are flushed by hand above.
    std::_Exit(kBindFailedExit);
}

std::int32_t AE_Init(std::int32_t count)
{
    return Bound<ambrel::InitFn>(AmbrelBinding::Init)(count);
}

std::int32_t AE_Free()
{
    return Bound<ambrel::FreeFn>(AmbrelBinding::Free)();
}

std::int32_t AE_SetFileName(std::int32_t player, const QString& path)
{
    // The named array keeps the bytes behind constData() alive until the library call returns.
    const QByteArray text = path.toUtf8();
    return Bound<ambrel::SetFileNameFn>(AmbrelBinding::SetFileName)(player, text.constData());
}

// The name is used twice, for the wrapper and for the enumerator: Open defines AE_Open and
// resolves AmbrelBinding::Open. A name missing from the enum does not compile.
#define HALVISTA_PLAYER_CALL(name)                                                                                     \
    std::int32_t AE_##name(std::int32_t player)                                                                        \
    {                                                                                                                  \
        return Bound<ambrel::PlayerFn>(AmbrelBinding::name)(player);                                                   \
    }
#define HALVISTA_PLAYER_VALUE_CALL(name)                                                                               \
    std::int32_t AE_##name(std::int32_t player, std::int32_t value)                                                    \
    {                                                                                                                  \
        return Bound<ambrel::PlayerValueFn>(AmbrelBinding::name)(player, value);                                       \
    }

HALVISTA_PLAYER_CALL(Open)
HALVISTA_PLAYER_CALL(Play)
HALVISTA_PLAYER_CALL(Pause)
HALVISTA_PLAYER_CALL(Stop)
HALVISTA_PLAYER_CALL(Close)
HALVISTA_PLAYER_CALL(GetStates)
HALVISTA_PLAYER_CALL(GetFileDuration)
HALVISTA_PLAYER_CALL(GetPosition)
HALVISTA_PLAYER_CALL(GetVolume)
HALVISTA_PLAYER_VALUE_CALL(SetPosition)
HALVISTA_PLAYER_VALUE_CALL(SetVolume)
HALVISTA_PLAYER_VALUE_CALL(SelectDevice)
HALVISTA_PLAYER_VALUE_CALL(SelectDeviceList)
HALVISTA_PLAYER_VALUE_CALL(SetPan)
HALVISTA_PLAYER_VALUE_CALL(GetVU)

#undef HALVISTA_PLAYER_CALL
#undef HALVISTA_PLAYER_VALUE_CALL

std::int32_t AE_FadePlay(std::int32_t player, std::int32_t from, std::int32_t to, std::int32_t timeMs,
                         std::int32_t mode)
{
    return Bound<ambrel::FadePlayFn>(AmbrelBinding::FadePlay)(player, from, to, timeMs, mode);
}

std::int32_t AE_GetDeviceList(char* buffer)
{
    return Bound<ambrel::GetDeviceListFn>(AmbrelBinding::GetDeviceList)(buffer);
}

QString AE_GetDeviceListVB()
{
    const char* text = Bound<ambrel::GetDeviceListVBFn>(AmbrelBinding::GetDeviceListVB)();
    // The text is copied into the QString, and a null pointer becomes an empty one.
    return text ? QString::fromUtf8(text) : QString();
}

std::int32_t AE_RegistryFilter(const QString& folder)
{
    const QByteArray text = folder.toUtf8();
    return Bound<ambrel::RegistryFilterFn>(AmbrelBinding::RegistryFilter)(text.constData());
}

} // namespace halvista
