/*
 * Tests the wrapper that loads a GSS-API library on demand and forwards calls to it, using a
 * complete fake library and a partial one. The load cases look at which library the process has
 * open after success, failure and unloading. The message cases check how status codes are split
 * into sections and joined as text. One test reaches into the state of the loaded fake to count
 * its live objects.
 */
#include "FakeGSSAPI/FakeGSSAPIState.h"
#include "SecurityTestSupport.h"
#include "Support/Security/GSSAPIWrapper.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace {

using Orvex::Support::GSSAPIWrapper;
using Orvex::Support::Test::CatchError;
using Orvex::Support::Test::FirstParamOf;
using Orvex::Support::Test::KeyOf;

const std::string FULL = ORVEX_FAKE_GSSAPI;
const std::string PARTIAL = ORVEX_FAKE_GSSAPI_PARTIAL;
const std::string ABSENT = "/nonexistent/libgssapi_krb5.so.2";

// True while the process has the library mapped.
bool IsOpen(const std::string& in_path)
{
    // RTLD_NOLOAD only asks whether the library is present and does not load it. A hit still adds
    // a reference, which the dlclose below gives back; otherwise the library would stay open after
    // Unload.
    void* handle = dlopen(in_path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (nullptr == handle)
    {
        return false;
    }
    dlclose(handle);
    return true;
}

// Loading by the list of names, and what each outcome leaves open.
struct LoadCase
{
    const char* name;
    std::vector<std::string> libraries;
    bool loads;
    std::string reportedName;
};

class GSSAPILoad : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(GSSAPILoad, TriesTheNamesInOrder)
{
    const LoadCase& c = GetParam();
    GSSAPIWrapper gssapi(c.libraries);
    if (c.loads)
    {
        gssapi.CheckDelayLoad();
        EXPECT_TRUE(gssapi.IsLoaded());
        EXPECT_TRUE(IsOpen(FULL));
    }
    else
    {
        const auto error = CatchError([&] { gssapi.CheckDelayLoad(); });
        EXPECT_EQ("GSSAPILoadFailed", KeyOf(error));
        EXPECT_EQ(3, error.GetComponentId());
        // When no name works, the error carries the last one tried.
        EXPECT_EQ(c.reportedName, FirstParamOf(error));
        EXPECT_FALSE(gssapi.IsLoaded());
    }
    // A library without every function is never left open.
    EXPECT_FALSE(IsOpen(PARTIAL));
    // Also called after a failed load, where there is nothing to close.
    gssapi.Unload();
    EXPECT_FALSE(IsOpen(FULL));
}

// In the first case the search stops at FULL, so PARTIAL is never needed. In the second, PARTIAL
// can be opened but lacks a function, so it is closed and the search goes on.
INSTANTIATE_TEST_SUITE_P(
    Names,
    GSSAPILoad,
    ::testing::Values(
        LoadCase{"FirstMissingSecondUsed", {ABSENT, FULL, PARTIAL}, true, ""},
        LoadCase{"IncompleteLibrarySkipped", {PARTIAL, FULL}, true, ""},
        LoadCase{"NothingFoundReportsTheLastName", {FULL + ".absent", ABSENT}, false, ABSENT},
        LoadCase{"IncompleteLastLibraryReported", {ABSENT, PARTIAL}, false, PARTIAL}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(GSSAPIWrapper, FailedLoadIsRetriedOnTheNextUse)
{
    GSSAPIWrapper gssapi({ABSENT});
    EXPECT_EQ("GSSAPILoadFailed", KeyOf(CatchError([&] { gssapi.CheckDelayLoad(); })));
    OM_uint32 minor = 0;
    gss_name_t name = GSS_C_NO_NAME;
    // A forwarded call loads on demand too, so it reports the load error instead of a GSS status.
    EXPECT_EQ("GSSAPILoadFailed", KeyOf(CatchError([&] { gssapi.gss_release_name(&minor, &name); })));
}

TEST(GSSAPIWrapper, NoLibraryNamesIsALoadFailure)
{
    GSSAPIWrapper gssapi(std::vector<std::string>{});
    const auto error = CatchError([&] { gssapi.CheckDelayLoad(); });
    EXPECT_EQ("GSSAPILoadFailed", KeyOf(error));
    EXPECT_FALSE(gssapi.IsLoaded());
    OM_uint32 minor = 0;
    gss_name_t name = GSS_C_NO_NAME;
    EXPECT_EQ("GSSAPILoadFailed", KeyOf(CatchError([&] { gssapi.gss_release_name(&minor, &name); })));
}

TEST(GSSAPIWrapper, UnloadAndReloadOnTheNextForwardedCall)
{
    GSSAPIWrapper gssapi({FULL});
    // Nothing has been loaded yet, so this must be harmless.
    gssapi.Unload();
    EXPECT_FALSE(gssapi.IsLoaded());

    OM_uint32 minor = 0;
    gss_name_t name = GSS_C_NO_NAME;
    // The fake accepts an empty name and returns success, which makes this a cheap call to trigger
    // the load.
    EXPECT_EQ(GSS_S_COMPLETE, gssapi.gss_release_name(&minor, &name));
    EXPECT_TRUE(gssapi.IsLoaded());
    gssapi.Unload();
    EXPECT_FALSE(gssapi.IsLoaded());
    EXPECT_FALSE(IsOpen(FULL));
    EXPECT_EQ(GSS_S_COMPLETE, gssapi.gss_release_name(&minor, &name));
    EXPECT_TRUE(IsOpen(FULL));
}

// The joining of the library's status texts (the fake displays GSS codes as
// "gss <hex>" and mechanism codes as "mech <n>").
struct MessageCase
{
    const char* name;
    OM_uint32 major;
    OM_uint32 minor;
    std::string text;
};

class GSSAPIErrorMessage : public ::testing::TestWithParam<MessageCase>
{
};

TEST_P(GSSAPIErrorMessage, Layout)
{
    GSSAPIWrapper gssapi({FULL});
    EXPECT_EQ(GetParam().text, gssapi.GetErrorMessage(GetParam().major, GetParam().minor).GetAsUTF8());
}

// The text shows each part of the major code in hex and the whole code in decimal. GSS_S_FAILURE
// is 0xd0000, hence "gss d0000" and 851968. In AllSections, 0x3000000 + 0x70000 + 1 gives
// 50790401. A part that is zero gets no section, and neither does a zero minor code.
INSTANTIATE_TEST_SUITE_P(
    Sections,
    GSSAPIErrorMessage,
    ::testing::Values(
        MessageCase{"NothingButTheCodes", 0, 0, "Major: 0 Minor: 0"},
        MessageCase{"MinorOnly", 0, 7, "Mechanism Info: \nmech 7\nMajor: 0 Minor: 7"},
        MessageCase{
            "RoutineAndMechanism",
            GSS_S_FAILURE,
            5,
            "Routine Error: \ngss d0000\nMechanism Info: \nmech 5\nMajor: 851968 Minor: 5"},
        MessageCase{
            "AllSections",
            GSS_S_CALL_BAD_STRUCTURE | GSS_S_NO_CRED | GSS_S_CONTINUE_NEEDED,
            1,
            "Routine Error: \ngss 70000\nCalling Error: \ngss 3000000\nSupplementary Info: \ngss 1\n"
            "Mechanism Info: \nmech 1\nMajor: 50790401 Minor: 1"},
        MessageCase{
            "SeveralMessagesInOneSection",
            GSS_S_BAD_NAME,
            0,
            "Routine Error: \nbad name part 1\nbad name part 2\nMajor: 131072 Minor: 0"},
        MessageCase{
            "StatusThatCannotBeDisplayed",
            GSS_S_BAD_STATUS,
            0,
            "Routine Error: \nError retrieving GSS error message.\nMajor: 327680 Minor: 0"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST(GSSAPIWrapper, ErrorMessageReleasesEveryBuffer)
{
    GSSAPIWrapper gssapi({FULL});
    gssapi.CheckDelayLoad();
    // The wrapper has loaded the library already, so this handle refers to the same copy and dlsym
    // finds the state the wrapper's calls change.
    void* handle = dlopen(FULL.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, handle);
    auto* state = static_cast<FakeGSSAPIState*>(dlsym(handle, "fake_gss_state"));
    ASSERT_NE(nullptr, state);
    const int before = state->liveObjects;
    // Produces four texts: two for the bad name, one for the supplementary bit and one for the
    // minor code. Each is a counted object in the fake, so a buffer not released would raise the
    // count.
    gssapi.GetErrorMessage(GSS_S_BAD_NAME | GSS_S_CONTINUE_NEEDED, 3);
    EXPECT_EQ(before, state->liveObjects);
    dlclose(handle);
}

} // namespace
