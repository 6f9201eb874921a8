// A stand-in for the Kerberos GSS-API library with scripted results, so that
// the loader and the credential classes can be tested without a realm. The
// script and the records are reached through the fake_gss_state symbol.
#include "FakeGSSAPIState.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {

FakeGSSAPIState fake_gss_state;

namespace {

// Every object handed out is a counted heap block, so tests can see that
// each one is released.
void* NewObject(const char* text)
{
    ++fake_gss_state.liveObjects;
    return strdup(text);
}

void FreeObject(void* object)
{
    if (nullptr != object)
    {
        --fake_gss_state.liveObjects;
        std::free(object);
    }
}

void SetBuffer(gss_buffer_t out_buffer, const char* text)
{
    out_buffer->length = std::strlen(text);
    out_buffer->value = NewObject(text);
}

void SetToken(gss_buffer_t out_buffer, const char* token)
{
    if ('\0' == token[0])
    {
        out_buffer->length = 0;
        out_buffer->value = nullptr;
    }
    else
    {
        SetBuffer(out_buffer, token);
    }
}

} // namespace

OM_uint32 gss_acquire_cred(
    OM_uint32* minor, gss_name_t, OM_uint32, gss_OID_set, gss_cred_usage_t usage, gss_cred_id_t* cred,
    gss_OID_set*, OM_uint32*)
{
    fake_gss_state.acquireUsage = usage;
    ++fake_gss_state.acquireCalls;
    *minor = fake_gss_state.acquireMinor;
    if (GSS_ERROR(fake_gss_state.acquireMajor))
    {
        return fake_gss_state.acquireMajor;
    }
    *cred = static_cast<gss_cred_id_t>(NewObject("cred"));
    return GSS_S_COMPLETE;
}

OM_uint32 gss_release_cred(OM_uint32*, gss_cred_id_t* cred)
{
    FreeObject(*cred);
    *cred = GSS_C_NO_CREDENTIAL;
    return GSS_S_COMPLETE;
}

// GSS codes display as "gss <hex>", mechanism codes as "mech <decimal>". The
// routine error GSS_S_BAD_NAME has two messages; GSS_S_BAD_STATUS cannot be displayed.
OM_uint32 gss_display_status(
    OM_uint32*, OM_uint32 status, int type, gss_OID, OM_uint32* context, gss_buffer_t out)
{
    if (GSS_C_GSS_CODE == type && GSS_S_BAD_STATUS == status)
    {
        return GSS_S_BAD_STATUS;
    }
    char text[64];
    if (GSS_C_GSS_CODE == type && GSS_S_BAD_NAME == status)
    {
        std::snprintf(text, sizeof(text), "bad name part %u", *context + 1);
        *context = (0 == *context) ? 1 : 0;
    }
    else
    {
        std::snprintf(text, sizeof(text), GSS_C_GSS_CODE == type ? "gss %x" : "mech %u", status);
        *context = 0;
    }
    SetBuffer(out, text);
    return GSS_S_COMPLETE;
}

OM_uint32 gss_release_buffer(OM_uint32*, gss_buffer_t buffer)
{
    FreeObject(buffer->value);
    buffer->value = nullptr;
    buffer->length = 0;
    return GSS_S_COMPLETE;
}

// One scripted step per call of an exchange (counted from the call that
// creates the context): the major status and the token to produce.
OM_uint32 gss_init_sec_context(
    OM_uint32* minor, gss_cred_id_t, gss_ctx_id_t* context, gss_name_t, gss_OID, OM_uint32 flags, OM_uint32,
    gss_channel_bindings_t, gss_buffer_t input, gss_OID*, gss_buffer_t output, OM_uint32*, OM_uint32*)
{
    ++fake_gss_state.initCalls;
    fake_gss_state.initFlags = flags;
    fake_gss_state.initInputWasNull = (GSS_C_NO_BUFFER == input);
    if (GSS_C_NO_CONTEXT == *context)
    {
        *context = static_cast<gss_ctx_id_t>(NewObject("client"));
        fake_gss_state.initStep = 0;
    }
    const int step = fake_gss_state.initStep++;
    *minor = 0;
    const FakeGSSAPIStep& scripted = fake_gss_state.initSteps[step < FAKE_GSS_STEPS ? step : FAKE_GSS_STEPS - 1];
    SetToken(output, scripted.token);
    return scripted.major;
}

OM_uint32 gss_accept_sec_context(
    OM_uint32* minor, gss_ctx_id_t* context, gss_cred_id_t, gss_buffer_t input, gss_channel_bindings_t,
    gss_name_t*, gss_OID*, gss_buffer_t output, OM_uint32*, OM_uint32*, gss_cred_id_t*)
{
    fake_gss_state.acceptInputWasNull = (GSS_C_NO_BUFFER == input);
    if (GSS_C_NO_CONTEXT == *context)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "client%d@FAKE", ++fake_gss_state.acceptedContexts);
        *context = static_cast<gss_ctx_id_t>(NewObject(name));
        fake_gss_state.acceptStep = 0;
    }
    const int step = fake_gss_state.acceptStep++;
    *minor = 0;
    const FakeGSSAPIStep& scripted = fake_gss_state.acceptSteps[step < FAKE_GSS_STEPS ? step : FAKE_GSS_STEPS - 1];
    SetToken(output, scripted.token);
    return scripted.major;
}

OM_uint32 gss_delete_sec_context(OM_uint32*, gss_ctx_id_t* context, gss_buffer_t)
{
    FreeObject(*context);
    *context = GSS_C_NO_CONTEXT;
    return GSS_S_COMPLETE;
}

OM_uint32 gss_import_name(OM_uint32* minor, gss_buffer_t input, gss_OID, gss_name_t* name)
{
    fake_gss_state.importedLength = input->length;
    *minor = 0;
    if (GSS_ERROR(fake_gss_state.importMajor))
    {
        return fake_gss_state.importMajor;
    }
    *name = static_cast<gss_name_t>(NewObject("target"));
    return GSS_S_COMPLETE;
}

// Names are their own display text.
OM_uint32 gss_display_name(OM_uint32*, gss_name_t name, gss_buffer_t out, gss_OID*)
{
    SetBuffer(out, reinterpret_cast<const char*>(name));
    return GSS_S_COMPLETE;
}

OM_uint32 gss_release_name(OM_uint32*, gss_name_t* name)
{
    FreeObject(*name);
    *name = GSS_C_NO_NAME;
    return GSS_S_COMPLETE;
}

OM_uint32 gss_inquire_cred(
    OM_uint32*, gss_cred_id_t, gss_name_t* name, OM_uint32*, gss_cred_usage_t*, gss_OID_set*)
{
    *name = static_cast<gss_name_t>(NewObject("tester@FAKE"));
    return GSS_S_COMPLETE;
}

#ifndef FAKE_GSS_WITHOUT_INQUIRE_CONTEXT
// The context's source name is the text the fake stored in the context.
OM_uint32 gss_inquire_context(
    OM_uint32*, gss_ctx_id_t context, gss_name_t* source, gss_name_t*, OM_uint32*, gss_OID*, OM_uint32*, int*, int*)
{
    *source = static_cast<gss_name_t>(NewObject(reinterpret_cast<const char*>(context)));
    return GSS_S_COMPLETE;
}
#endif

} // extern "C"
