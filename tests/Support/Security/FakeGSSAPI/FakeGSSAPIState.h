#pragma once

#include <gssapi/gssapi.h>

#include <cstddef>

// The script and the records of the fake GSS-API library, shared by the fake
// and the tests that drive it.
constexpr int FAKE_GSS_STEPS = 4;

struct FakeGSSAPIStep
{
    OM_uint32 major;
    const char* token;
};

struct FakeGSSAPIState
{
    // Script.
    OM_uint32 acquireMajor;
    OM_uint32 acquireMinor;
    OM_uint32 importMajor;
    FakeGSSAPIStep initSteps[FAKE_GSS_STEPS];
    FakeGSSAPIStep acceptSteps[FAKE_GSS_STEPS];

    // Records.
    int liveObjects;
    int acquireCalls;
    gss_cred_usage_t acquireUsage;
    int initCalls;
    int initStep;
    OM_uint32 initFlags;
    bool initInputWasNull;
    int acceptStep;
    bool acceptInputWasNull;
    int acceptedContexts;
    std::size_t importedLength;
};
