#pragma once

#include "Support/CriticalSection.h"
#include "Support/orvex_wstring.h"

#include <gssapi/gssapi.h>

#include <atomic>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {

// The GSS-API of the Kerberos library, opened with the dynamic loader on first
// use so that the driver runs on machines without Kerberos. Every member named
// like a GSS-API function loads the library if needed and forwards to it.
// Only the header's types are used here: the library is never linked.
class GSSAPIWrapper
{
public:
    // Tries the platform's library names.
    GSSAPIWrapper();

    // Tries the given library names (file names or paths) in order.
    explicit GSSAPIWrapper(std::vector<std::string> in_libraryNames);

    ~GSSAPIWrapper();

    GSSAPIWrapper(const GSSAPIWrapper&) = delete;
    GSSAPIWrapper& operator=(const GSSAPIWrapper&) = delete;

    // Loads the library unless it is loaded; throws "GSSAPILoadFailed" with the
    // last name tried when no name gives a library with every function.
    void CheckDelayLoad();

    // Closes the library; the next forwarded call loads it again.
    void Unload();

    bool IsLoaded() const { return m_isLoaded.load(std::memory_order_acquire); }

    // One text for a pair of status codes, for error messages.
    orvex_wstring GetErrorMessage(OM_uint32 in_major, OM_uint32 in_minor);

    OM_uint32 gss_acquire_cred(
        OM_uint32* out_minor,
        gss_name_t in_desiredName,
        OM_uint32 in_timeReq,
        gss_OID_set in_desiredMechs,
        gss_cred_usage_t in_usage,
        gss_cred_id_t* out_credHandle,
        gss_OID_set* out_actualMechs,
        OM_uint32* out_timeRec);

    OM_uint32 gss_release_cred(OM_uint32* out_minor, gss_cred_id_t* io_credHandle);

    OM_uint32 gss_display_status(
        OM_uint32* out_minor,
        OM_uint32 in_statusValue,
        int in_statusType,
        gss_OID in_mechType,
        OM_uint32* io_messageContext,
        gss_buffer_t out_statusString);

    OM_uint32 gss_release_buffer(OM_uint32* out_minor, gss_buffer_t io_buffer);

    OM_uint32 gss_init_sec_context(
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
        OM_uint32* out_timeRec);

    OM_uint32 gss_accept_sec_context(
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
        gss_cred_id_t* out_delegatedCredHandle);

    OM_uint32 gss_delete_sec_context(OM_uint32* out_minor, gss_ctx_id_t* io_contextHandle, gss_buffer_t out_token);

    OM_uint32 gss_import_name(
        OM_uint32* out_minor,
        gss_buffer_t in_nameBuffer,
        gss_OID in_nameType,
        gss_name_t* out_name);

    OM_uint32 gss_display_name(
        OM_uint32* out_minor,
        gss_name_t in_name,
        gss_buffer_t out_nameBuffer,
        gss_OID* out_nameType);

    OM_uint32 gss_release_name(OM_uint32* out_minor, gss_name_t* io_name);

    OM_uint32 gss_inquire_cred(
        OM_uint32* out_minor,
        gss_cred_id_t in_credHandle,
        gss_name_t* out_name,
        OM_uint32* out_lifetime,
        gss_cred_usage_t* out_usage,
        gss_OID_set* out_mechanisms);

    OM_uint32 gss_inquire_context(
        OM_uint32* out_minor,
        gss_ctx_id_t in_contextHandle,
        gss_name_t* out_srcName,
        gss_name_t* out_targName,
        OM_uint32* out_lifetime,
        gss_OID* out_mechType,
        OM_uint32* out_flags,
        int* out_locallyInitiated,
        int* out_isOpen);

private:
    // Loads the library if needed, then calls the entry point.
    template <typename Function, typename... Args>
    OM_uint32 Forward(Function* const& in_entry, Args... in_args)
    {
        CheckDelayLoad();
        return in_entry(in_args...);
    }

    // Opens one name and binds every entry point; on failure closes what it
    // opened and throws the load error for the name.
    void LoadLibrary(const std::string& in_name);

    void ClearEntryPoints();

    // Appends the library's messages for one status value.
    void AppendStatusMessages(orvex_wstring& io_text, OM_uint32 in_status, int in_statusType);

    std::atomic<bool> m_isLoaded;
    void* m_library;
    CriticalSection m_lock;
    std::vector<std::string> m_libraryNames;

    decltype(&::gss_acquire_cred) m_gss_acquire_cred;
    decltype(&::gss_release_cred) m_gss_release_cred;
    decltype(&::gss_display_status) m_gss_display_status;
    decltype(&::gss_release_buffer) m_gss_release_buffer;
    decltype(&::gss_init_sec_context) m_gss_init_sec_context;
    decltype(&::gss_accept_sec_context) m_gss_accept_sec_context;
    decltype(&::gss_delete_sec_context) m_gss_delete_sec_context;
    decltype(&::gss_import_name) m_gss_import_name;
    decltype(&::gss_display_name) m_gss_display_name;
    decltype(&::gss_release_name) m_gss_release_name;
    decltype(&::gss_inquire_cred) m_gss_inquire_cred;
    decltype(&::gss_inquire_context) m_gss_inquire_context;
};

} // namespace Support
} // namespace Orvex
