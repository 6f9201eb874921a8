#pragma once

#include "Support/Security/GSSAPIWrapper.h"

namespace Orvex {
namespace Support {

// Owns one GSS-API object and releases it through the loader when it goes out
// of scope, on every way out of the function.
template <typename Handle, OM_uint32 (GSSAPIWrapper::*Release)(OM_uint32*, Handle*)>
class GSSAPIHandleT
{
public:
    explicit GSSAPIHandleT(GSSAPIWrapper& in_gssapi) : m_gssapi(in_gssapi), m_handle() {}
    ~GSSAPIHandleT()
    {
        if (IsSet(m_handle))
        {
            OM_uint32 minor = 0;
            (m_gssapi.*Release)(&minor, &m_handle);
        }
    }

    GSSAPIHandleT(const GSSAPIHandleT&) = delete;
    GSSAPIHandleT& operator=(const GSSAPIHandleT&) = delete;

    // For the library's output parameter.
    Handle* Out() { return &m_handle; }
    Handle& Get() { return m_handle; }

private:
    static bool IsSet(const gss_buffer_desc& in_buffer) { return nullptr != in_buffer.value; }
    template <typename Pointer>
    static bool IsSet(Pointer in_handle) { return nullptr != in_handle; }

    GSSAPIWrapper& m_gssapi;
    Handle m_handle;
};

using GSSAPIBuffer = GSSAPIHandleT<gss_buffer_desc, &GSSAPIWrapper::gss_release_buffer>;
using GSSAPIName = GSSAPIHandleT<gss_name_t, &GSSAPIWrapper::gss_release_name>;

} // namespace Support
} // namespace Orvex
