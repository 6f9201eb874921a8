/*
 * Loads the Kerberos library at run time and passes GSS-API calls on to it. Each gss_ member runs
 * through Forward, which has CheckDelayLoad try the library names in order; LoadLibrary opens one
 * and fills the entry points, or leaves them null and throws. The loaded flag is set under the
 * lock, after the handle and entry points are complete. GetErrorMessage turns status codes into
 * text through the same forwarded calls, so it too can trigger a load.
 */
#include "Support/Security/GSSAPIWrapper.h"

#include "Support/CriticalSectionLock.h"
#include "Support/SupportException.h"

#include <dlfcn.h>

#include <utility>

namespace Orvex {
namespace Support {

namespace {

// A major status packs three fields: supplementary bits in the low 16, the routine error in bits
// 16 to 23 and the calling error in bits 24 to 31. 0x000D0001 thus has routine part 0x000D0000,
// supplementary part 0x0001 and no calling error.
constexpr OM_uint32 ROUTINE_ERROR_MASK = 0x00FF0000;
constexpr OM_uint32 CALLING_ERROR_MASK = 0xFF000000;
constexpr OM_uint32 SUPPLEMENTARY_INFO_MASK = 0x0000FFFF;
constexpr OM_uint32 FAILURE_MASK = 0xFFFF0000;

std::vector<std::string> PlatformLibraryNames()
{
#if defined(__APPLE__)
    return {"libgssapi_krb5.dylib"};
#else
    // Ordered from the most specific version to the unversioned name; the first that loads with
    // all its entry points wins.
    return {"libgssapi_krb5.so.2.2", "libgssapi_krb5.so.2", "libgssapi_krb5.so"};
#endif
}

// Starts a section of the error text on a line of its own.
void AppendHeading(orvex_wstring& io_text, const char* in_heading)
{
    if (!io_text.IsEmpty())
    {
        io_text += orvex_wstring(L"\n");
    }
    io_text += orvex_wstring(reinterpret_cast<const unsigned char*>(in_heading), -3, ENC_UTF_8);
}

[[noreturn]] void ThrowLoadFailed(const std::string& in_name)
{
    throw SupportException(
        SupportError(SI_ERR_GSSAPI_LOAD_FAILED),
        {orvex_wstring(reinterpret_cast<const unsigned char*>(in_name.c_str()), -3, ENC_UTF_8)});
}

} // namespace

GSSAPIWrapper::GSSAPIWrapper() : GSSAPIWrapper(PlatformLibraryNames())
{
}

// Nothing is opened here: the entry points stay null until the first load, so a missing library
// does not show at construction.
GSSAPIWrapper::GSSAPIWrapper(std::vector<std::string> in_libraryNames)
    : m_isLoaded(false), m_library(nullptr), m_libraryNames(std::move(in_libraryNames))
{
    ClearEntryPoints();
}

GSSAPIWrapper::~GSSAPIWrapper()
{
    Unload();
}

// The first check spares loaded callers the lock. Its acquire pairs with the release store at the
// end, so a thread that sees true also sees the entry points written before it.
void GSSAPIWrapper::CheckDelayLoad()
{
    if (m_isLoaded.load(std::memory_order_acquire))
    {
        return;
    }
    CriticalSectionLock lock(m_lock);
    // Another thread may have finished loading while this one waited for the lock; loading again
    // would overwrite its handle.
    if (m_isLoaded.load(std::memory_order_acquire))
    {
        return;
    }
    // Without a name to try nothing is bound; never report that as loaded.
    if (m_libraryNames.empty())
    {
        ThrowLoadFailed("");
    }
    for (std::size_t i = 0; i < m_libraryNames.size(); ++i)
    {
        try
        {
            LoadLibrary(m_libraryNames[i]);
            break;
        }
        catch (const SupportException&)
        {
            // A failed name is skipped unless it is the last: with three names, failures at 0 and
            // 1 move on and a failure at 2 is rethrown. The flag then stays false, so a later call
            // tries all names again.
            if (i + 1 == m_libraryNames.size())
            {
                throw;
            }
        }
    }
    m_isLoaded.store(true, std::memory_order_release);
}

// CheckDelayLoad holds m_lock around this, since it writes the handle and entry points that
// callers share. A load failure leaves them null, ready for the next name.
void GSSAPIWrapper::LoadLibrary(const std::string& in_name)
{
    // RTLD_NOW resolves the library's undefined symbols at once, so a missing one fails here,
    // where another name can still be tried, and not in a later call. RTLD_LOCAL keeps its symbols
    // from serving libraries opened afterwards.
    m_library = dlopen(in_name.c_str(), RTLD_NOW | RTLD_LOCAL);
    bool complete = (nullptr != m_library);
    if (complete)
    {
        // Bound in this order; the first missing one rejects the library.
        const std::pair<const char*, void**> entries[] = {
            {"gss_accept_sec_context", reinterpret_cast<void**>(&m_gss_accept_sec_context)},
            {"gss_acquire_cred", reinterpret_cast<void**>(&m_gss_acquire_cred)},
            {"gss_release_cred", reinterpret_cast<void**>(&m_gss_release_cred)},
            {"gss_display_status", reinterpret_cast<void**>(&m_gss_display_status)},
            {"gss_release_buffer", reinterpret_cast<void**>(&m_gss_release_buffer)},
            {"gss_init_sec_context", reinterpret_cast<void**>(&m_gss_init_sec_context)},
            {"gss_delete_sec_context", reinterpret_cast<void**>(&m_gss_delete_sec_context)},
            {"gss_import_name", reinterpret_cast<void**>(&m_gss_import_name)},
            {"gss_display_name", reinterpret_cast<void**>(&m_gss_display_name)},
            {"gss_release_name", reinterpret_cast<void**>(&m_gss_release_name)},
            {"gss_inquire_cred", reinterpret_cast<void**>(&m_gss_inquire_cred)},
            {"gss_inquire_context", reinterpret_cast<void**>(&m_gss_inquire_context)},
        };
        // Each address goes straight into its member, so when a later function is missing, earlier
        // members already point into this library; the failure branch has to clear them.
        for (const auto& entry : entries)
        {
            *entry.second = dlsym(m_library, entry.first);
            if (nullptr == *entry.second)
            {
                complete = false;
                break;
            }
        }
    }
    if (!complete)
    {
        if (nullptr != m_library)
        {
            dlclose(m_library);
            m_library = nullptr;
        }
        ClearEntryPoints();
        ThrowLoadFailed(in_name);
    }
}

// Does nothing unless loaded. Afterwards the object is as it was after construction, names
// included, which is what allows a reload.
void GSSAPIWrapper::Unload()
{
    if (!m_isLoaded.load(std::memory_order_acquire))
    {
        return;
    }
    CriticalSectionLock lock(m_lock);
    if (!m_isLoaded.load(std::memory_order_acquire))
    {
        return;
    }
    dlclose(m_library);
    m_library = nullptr;
    ClearEntryPoints();
    m_isLoaded.store(false, std::memory_order_release);
}

void GSSAPIWrapper::ClearEntryPoints()
{
    m_gss_acquire_cred = nullptr;
    m_gss_release_cred = nullptr;
    m_gss_display_status = nullptr;
    m_gss_release_buffer = nullptr;
    m_gss_init_sec_context = nullptr;
    m_gss_accept_sec_context = nullptr;
    m_gss_delete_sec_context = nullptr;
    m_gss_import_name = nullptr;
    m_gss_display_name = nullptr;
    m_gss_release_name = nullptr;
    m_gss_inquire_cred = nullptr;
    m_gss_inquire_context = nullptr;
}

// Builds one section per non-zero field, then the raw codes in decimal. Major 0x000D0000 with
// minor 0 gives a routine error section followed by "Major: 851968 Minor: 0"; two zero codes give
// the codes line alone.
orvex_wstring GSSAPIWrapper::GetErrorMessage(OM_uint32 in_major, OM_uint32 in_minor)
{
    orvex_wstring text(L"");
    if (0 != (in_major & ROUTINE_ERROR_MASK))
    {
        AppendHeading(text, "Routine Error: ");
        AppendStatusMessages(text, in_major & ROUTINE_ERROR_MASK, GSS_C_GSS_CODE);
    }
    // Values above 0x00FFFFFF are exactly those with a calling error bit set.
    if (in_major > 0x00FFFFFF)
    {
        AppendHeading(text, "Calling Error: ");
        AppendStatusMessages(text, in_major & CALLING_ERROR_MASK, GSS_C_GSS_CODE);
    }
    if (0 != (in_major & SUPPLEMENTARY_INFO_MASK))
    {
        AppendHeading(text, "Supplementary Info: ");
        AppendStatusMessages(text, in_major & SUPPLEMENTARY_INFO_MASK, GSS_C_GSS_CODE);
    }
    if (0 != in_minor)
    {
        AppendHeading(text, "Mechanism Info: ");
        AppendStatusMessages(text, in_minor, GSS_C_MECH_CODE);
    }
    const std::string codes = "Major: " + std::to_string(in_major) + " Minor: " + std::to_string(in_minor);
    AppendHeading(text, codes.c_str());
    return text;
}

void GSSAPIWrapper::AppendStatusMessages(orvex_wstring& io_text, OM_uint32 in_status, int in_statusType)
{
    // One status can have several messages. The context starts at zero, the library updates it on
    // each call, and the loop ends when it comes back as zero.
    OM_uint32 messageContext = 0;
    do
    {
        OM_uint32 minor = 0;
        gss_buffer_desc message = GSS_C_EMPTY_BUFFER;
        const OM_uint32 major =
            gss_display_status(&minor, in_status, in_statusType, GSS_C_NO_OID, &messageContext, &message);
        // A failed lookup adds a fixed line and returns without throwing, so GetErrorMessage still
        // goes on to its other sections and the codes.
        if (0 != (major & FAILURE_MASK))
        {
            io_text += orvex_wstring(L"\nError retrieving GSS error message.");
            return;
        }
        io_text += orvex_wstring(L"\n");
        io_text += orvex_wstring(
            static_cast<const unsigned char*>(message.value),
            static_cast<int>(message.length),
            orvex_wstring::s_appCharEncoding);
        // Released before the next round, which starts with an empty descriptor and would lose
        // this allocation.
        gss_release_buffer(&minor, &message);
    } while (0 != messageContext);
}

// Forward takes the entry point by reference and reads it after CheckDelayLoad; passed by value,
// the first call would still carry the null from before loading. When no library can be loaded,
// this and the other forwarded calls throw a SupportException instead of returning a status.
OM_uint32 GSSAPIWrapper::gss_acquire_cred(
    OM_uint32* out_minor,
    gss_name_t in_desiredName,
    OM_uint32 in_timeReq,
    gss_OID_set in_desiredMechs,
    gss_cred_usage_t in_usage,
    gss_cred_id_t* out_credHandle,
    gss_OID_set* out_actualMechs,
    OM_uint32* out_timeRec)
{
    return Forward(
        m_gss_acquire_cred,
        out_minor,
        in_desiredName,
        in_timeReq,
        in_desiredMechs,
        in_usage,
        out_credHandle,
        out_actualMechs,
        out_timeRec);
}

OM_uint32 GSSAPIWrapper::gss_release_cred(OM_uint32* out_minor, gss_cred_id_t* io_credHandle)
{
    return Forward(m_gss_release_cred, out_minor, io_credHandle);
}

OM_uint32 GSSAPIWrapper::gss_display_status(
    OM_uint32* out_minor,
    OM_uint32 in_statusValue,
    int in_statusType,
    gss_OID in_mechType,
    OM_uint32* io_messageContext,
    gss_buffer_t out_statusString)
{
    return Forward(
        m_gss_display_status, out_minor, in_statusValue, in_statusType, in_mechType, io_messageContext, out_statusString);
}

// Lets the library free what it allocated; GSSAPIBuffer and AppendStatusMessages depend on it.
OM_uint32 GSSAPIWrapper::gss_release_buffer(OM_uint32* out_minor, gss_buffer_t io_buffer)
{
    return Forward(m_gss_release_buffer, out_minor, io_buffer);
}

OM_uint32 GSSAPIWrapper::gss_init_sec_context(
    OM_uint32* out_minor,
    gss_cred_id_t in_credHandle,
    gss_ctx_id_t* io_contextHandle,
    gss_name_t in_targetName,
    gss_OID in_mechType,
    OM_uint32 in_reqFlags,
    OM_uint32 in_timeReq,
    gss_channel_bindings_t in_channelBindings,
    gss_buffer_t in_inputToken,
    gss_OID* out_actualMechType,
    gss_buffer_t out_outputToken,
    OM_uint32* out_retFlags,
    OM_uint32* out_timeRec)
{
    return Forward(
        m_gss_init_sec_context,
        out_minor,
        in_credHandle,
        io_contextHandle,
        in_targetName,
        in_mechType,
        in_reqFlags,
        in_timeReq,
        in_channelBindings,
        in_inputToken,
        out_actualMechType,
        out_outputToken,
        out_retFlags,
        out_timeRec);
}

OM_uint32 GSSAPIWrapper::gss_accept_sec_context(
    OM_uint32* out_minor,
    gss_ctx_id_t* io_contextHandle,
    gss_cred_id_t in_acceptorCredHandle,
    gss_buffer_t in_inputToken,
    gss_channel_bindings_t in_channelBindings,
    gss_name_t* out_srcName,
    gss_OID* out_mechType,
    gss_buffer_t out_outputToken,
    OM_uint32* out_retFlags,
    OM_uint32* out_timeRec,
    gss_cred_id_t* out_delegatedCredHandle)
{
    return Forward(
        m_gss_accept_sec_context,
        out_minor,
        io_contextHandle,
        in_acceptorCredHandle,
        in_inputToken,
        in_channelBindings,
        out_srcName,
        out_mechType,
        out_outputToken,
        out_retFlags,
        out_timeRec,
        out_delegatedCredHandle);
}

OM_uint32 GSSAPIWrapper::gss_delete_sec_context(
    OM_uint32* out_minor,
    gss_ctx_id_t* io_contextHandle,
    gss_buffer_t out_token)
{
    return Forward(m_gss_delete_sec_context, out_minor, io_contextHandle, out_token);
}

OM_uint32 GSSAPIWrapper::gss_import_name(
    OM_uint32* out_minor,
    gss_buffer_t in_nameBuffer,
    gss_OID in_nameType,
    gss_name_t* out_name)
{
    return Forward(m_gss_import_name, out_minor, in_nameBuffer, in_nameType, out_name);
}

OM_uint32 GSSAPIWrapper::gss_display_name(
    OM_uint32* out_minor,
    gss_name_t in_name,
    gss_buffer_t out_nameBuffer,
    gss_OID* out_nameType)
{
    return Forward(m_gss_display_name, out_minor, in_name, out_nameBuffer, out_nameType);
}

OM_uint32 GSSAPIWrapper::gss_release_name(OM_uint32* out_minor, gss_name_t* io_name)
{
    return Forward(m_gss_release_name, out_minor, io_name);
}

OM_uint32 GSSAPIWrapper::gss_inquire_cred(
    OM_uint32* out_minor,
    gss_cred_id_t in_credHandle,
    gss_name_t* out_name,
    OM_uint32* out_lifetime,
    gss_cred_usage_t* out_usage,
    gss_OID_set* out_mechanisms)
{
    return Forward(m_gss_inquire_cred, out_minor, in_credHandle, out_name, out_lifetime, out_usage, out_mechanisms);
}

// Output pointers are passed on unchanged, so a caller can give null for results it does not want,
// as OrvexAuthenticatedCredentials::GetName does.
OM_uint32 GSSAPIWrapper::gss_inquire_context(
    OM_uint32* out_minor,
    gss_ctx_id_t in_contextHandle,
    gss_name_t* out_srcName,
    gss_name_t* out_targName,
    OM_uint32* out_lifetime,
    gss_OID* out_mechType,
    OM_uint32* out_flags,
    int* out_locallyInitiated,
    int* out_isOpen)
{
    return Forward(
        m_gss_inquire_context,
        out_minor,
        in_contextHandle,
        out_srcName,
        out_targName,
        out_lifetime,
        out_mechType,
        out_flags,
        out_locallyInitiated,
        out_isOpen);
}

} // namespace Support
} // namespace Orvex
